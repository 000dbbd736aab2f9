// Every editor dialog's widgets as the user finds them: as the form makes them, and filled as
// the editor opens them. Each state is compared with its reference in widget-states/.
#include "editor/card/Selection.h"
#include "editor/dialogs/dlgCardSize.h"
#include "editor/dialogs/dlgDataImageLocation.h"
#include "editor/dialogs/dlgEditCol.h"
#include "editor/dialogs/dlgEditField.h"
#include "editor/dialogs/dlgEditText.h"
#include "editor/dialogs/dlgEtikProp.h"
#include "editor/dialogs/dlgFelSokvag.h"
#include "editor/dialogs/dlgImFxLines.h"
#include "editor/dialogs/dlgListProp.h"
#include "editor/dialogs/dlgMag.h"
#include "editor/dialogs/dlgMove.h"
#include "editor/dialogs/dlgObjectList.h"
#include "editor/dialogs/dlgPasteSpec.h"
#include "editor/dialogs/dlgPreViewLayouts.h"
#include "editor/dialogs/dlgTextAsLabel.h"
#include "editor/document/LayoutSettings.h"
#include "engine/controls/TjuRotateLabel.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "tests/editor/card/CardFixture.h"
#include "tests/editor/dialogs/DialogTestSupport.h"
#include "tests/support/PointSeparator.h"
#include "tests/support/WidgetStates.h"

#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace lm::editor {
namespace {

using lm::test::MatchesWidgetStates;

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

template <class T, class FillFn> std::function<std::unique_ptr<QDialog>()> Filled(FillFn fill) {
    return [fill] {
        auto dialog = std::make_unique<T>();
        fill(*dialog);
        return std::unique_ptr<QDialog>(std::move(dialog));
    };
}

template <class T> std::function<std::unique_ptr<QDialog>()> Fresh() {
    return [] { return std::unique_ptr<QDialog>(std::make_unique<T>()); };
}

std::unique_ptr<QMimeData> TextAndPicture() {
    auto data = std::make_unique<QMimeData>();
    data->setText("Hej");
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    return data;
}

// A card of 85,6 x 54 mm with templates, back sides and tables; Short hides the templates.
CardSizeValues CardSize(bool hideTemplates) {
    CardSizeValues v;
    v.width = hideTemplates ? "100" : "85,6";
    v.height = hideTemplates ? "82" : "54";
    v.hideTemplates = hideTemplates;
    if (!hideTemplates) {
        v.templates = {"Blankett.lmm"};
        v.templateName = "Blankett.lmm";
        v.backSides = {"Baksida.lmc"};
        v.tables = {"Kund", "Vara", "Order"};
    }
    return v;
}

const DialogCase kDialogs[] = {
    {"dlgCardSize", Fresh<TdlgCardSize>()},
    {"dlgCardSize-filled", Filled<TdlgCardSize>([](auto& d) { d.Fill(CardSize(false)); })},
    {"dlgCardSize-short", Filled<TdlgCardSize>([](auto& d) { d.Fill(CardSize(true)); })},
    // As the user sees it: shown, an A4 landscape preset writes the edits and locks them.
    {"dlgCardSize-a4-shown", Filled<TdlgCardSize>([](auto& d) {
         CardSizeValues v = CardSize(false);
         v.width = "297";
         v.height = "210";
         d.Fill(v);
         d.FormShow();
     })},
    {"dlgDataImageLocation", Fresh<TdlgDataImageLocation>()},
    {"dlgDataImageLocation-filled", Filled<TdlgDataImageLocation>([](auto& d) {
         d.Fill("C:\\Bilder\\{Nr[DB]}.jpg", "Nr[DB]\tNamn[DB]\t");
     })},
    {"dlgEditCol", Fresh<TdlgEditCol>()},
    {"dlgEditCol-filled", Filled<TdlgEditCol>([](auto& d) {
         d.SetFields({"Namn", "Nr"});
         d.Fill("Namn", "30");
     })},
    {"dlgEditCol-new", Filled<TdlgEditCol>([](auto& d) {
         d.SetFields({"Namn", "Nr"});
         d.FillNew("Namn", "25");
     })},
    {"dlgEditField", Fresh<TdlgEditField>()},
    {"dlgEditField-filled", Filled<TdlgEditField>([](auto& d) {
         d.Fill(Utf8ToAnsi("Datafält"), "Nr", "", "Namn\tNr\t");
     })},
    {"dlgEditText", Fresh<TdlgEditText>()},
    {"dlgEditText-value",
     Filled<TdlgEditText>([](auto& d) { d.FillValue("Hej\r\nhopp", "Namn\tNr\t", true, false); })},
    {"dlgEtikProp", Fresh<TdlgEtikProp>()},
    {"dlgEtikProp-filled", Filled<TdlgEtikProp>([](auto& d) {
         d.Fill(LabelSheetSettings{}, {"Kund", "Vara"});
     })},
    {"dlgFelSokvag", Fresh<TdlgFelSokvag>()},
    {"dlgFelSokvag-filled", Filled<TdlgFelSokvag>([](auto& d) { d.Fill("C:\\Bilder\\a.bmp"); })},
    {"dlgImFxLines", Fresh<TdlgImFxLines>()},
    {"dlgImFxLines-filled", Filled<TdlgImFxLines>([](auto& d) { d.Fill(""); })},
    {"dlgListProp", Fresh<TdlgListProp>()},
    {"dlgListProp-filled",
     Filled<TdlgListProp>([](auto& d) { d.Fill(DefaultListSettings(), {"Kund"}, {"Arial"}); })},
    {"dlgMag", Fresh<TdlgMag>()},
    {"dlgMag-filled", Filled<TdlgMag>([](auto& d) { d.Fill("Nr[DB]\tNamn[DB]\t"); })},
    {"dlgMove", Fresh<TdlgMove>()},
    {"dlgPasteSpec", Fresh<TdlgPasteSpec>()},
    {"dlgPasteSpec-filled", Filled<TdlgPasteSpec>([](auto& d) {
         static const std::unique_ptr<QMimeData> data = TextAndPicture();
         d.Fill(ClipboardPasteFormats(data.get()), data.get());
     })},
    {"dlgPreViewLayouts", Fresh<TdlgPreViewLayouts>()},
    {"dlgTextAsLabel", Fresh<TdlgTextAsLabel>()},
    {"dlgTextAsLabel-filled", Filled<TdlgTextAsLabel>([](auto& d) { d.Fill("Nr", "Namn\tNr\t"); })},
};

TEST(DialogStates, EveryDialogFreshAndFilled) {
    lm::test::PointSeparator point;
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> dialog = c.make();
        EXPECT_TRUE(
            MatchesWidgetStates(*dialog, std::string("editor/widget-states/") + c.name + ".txt"));
    }
}

// The text editor as a text object opens it: several lines, centred, shrinking on; and one
// line with shrinking off.
TEST(DialogStates, TextEditorOnATextObject) {
    lm::test::PointSeparator point;
    struct Case {
        const char* name;
        bool wrap;
        const char* record;
    };
    const Case cases[] = {
        {"dlgEditText-object-lines", true, "typ101\tafs1\t"},
        {"dlgEditText-object-line", false, "typ101\tafs0\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TjuRotateLabel label;
        label.SetWordWrap(c.wrap);
        label.SetLayout(tlCenter);
        label.SetCaption("Hej {Namn[DB]}");
        TdlgEditText d;
        d.FillObject(label, c.record, "Nr[DB]\tNamn[DB]\t", false);
        EXPECT_TRUE(MatchesWidgetStates(d, std::string("editor/widget-states/") + c.name + ".txt"));
    }
}

// The layout chooser once its thumbnails are made, with the second one chosen.
TEST(DialogStates, LayoutChooserFilled) {
    lm::ui::FakeUi fake;
    lm::ui::ScopedUi scoped{fake};
    lm::test::TempFolder folder;
    for (const char* name : {"a.lmm", "b.lmm", "c.lmm"})
        lm::test::WriteCardLayout(folder, name);
    TdlgPreViewLayouts d;
    d.SetFolder(Utf8ToAnsi(folder.path().string()));
    d.SetMask("*.lmm");
    d.FillLayoutThumbnails();
    while (d.AddNextThumbnail()) {
    }
    ASSERT_EQ(d.ThumbnailCount(), 3);
    d.findChild<QListWidget*>("lvLayouts")->item(1)->setSelected(true);
    EXPECT_TRUE(
        MatchesWidgetStates(d, "editor/widget-states/dlgPreViewLayouts-filled.txt",
                            {{lm::test::LiteralPattern(folder.path().string()), "<folder>"}}));
    fake.Verify();
}

TEST(DialogStates, ObjectList) {
    lm::test::PointSeparator point;
    test::CardFixture card;
    card.AddText(10, 10, 80, 20);
    card.AddShape(100, 100, 40, 40);
    card.Object(0).Control().SetEnabled(false); // locked
    card.sel.SelectObject(&card.Object(1));
    ObjectListTools tools;
    const char* hints[] = {"Fast text", "Data fält",     "Streckkod", "Figur",
                           "Fast bild", "Dynamisk bild", "Kortobjekt"};
    for (std::size_t i = 0; i < tools.size(); ++i)
        tools[i].hint = Utf8ToAnsi(hints[i]);
    TdlgObjectList d(card.doc, card.sel, tools, ObjectListCommands{});
    d.FillObjectList();
    EXPECT_TRUE(MatchesWidgetStates(d, "editor/widget-states/dlgObjectList.txt"));
}

} // namespace
} // namespace lm::editor
