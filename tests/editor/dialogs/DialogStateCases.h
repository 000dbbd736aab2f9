#pragma once
// Every editor dialog as the form makes it and filled as the editor opens it, for the tests
// that compare what a dialog shows with references (widget states, pictures).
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
#include "tests/editor/card/CardFixture.h"
#include "tests/editor/dialogs/DialogTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <functional>
#include <memory>

namespace lm::editor::states {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

template <class T, class FillFn>
inline std::function<std::unique_ptr<QDialog>()> Filled(FillFn fill) {
    return [fill] {
        auto dialog = std::make_unique<T>();
        fill(*dialog);
        return std::unique_ptr<QDialog>(std::move(dialog));
    };
}

template <class T> inline std::function<std::unique_ptr<QDialog>()> Fresh() {
    return [] { return std::unique_ptr<QDialog>(std::make_unique<T>()); };
}

inline std::unique_ptr<QMimeData> TextAndPicture() {
    auto data = std::make_unique<QMimeData>();
    data->setText("Hej");
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    data->setImageData(image);
    return data;
}

// A card of 85,6 x 54 mm with templates, back sides and tables; Short hides the templates.
inline CardSizeValues CardSize(bool hideTemplates) {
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

// The text editor as a text object opens it: centred, several lines or one, shrinking on or
// off as the record's afs item says.
inline std::function<std::unique_ptr<QDialog>()> TextEditorOnATextObject(bool wrap,
                                                                         const char* record) {
    return Filled<TdlgEditText>([wrap, record](auto& d) {
        TjuRotateLabel label;
        label.SetWordWrap(wrap);
        label.SetLayout(tlCenter);
        label.SetCaption("Hej {Namn[DB]}");
        d.FillObject(label, record, "Nr[DB]\tNamn[DB]\t", false);
    });
}

inline const DialogCase kDialogs[] = {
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
    {"dlgEditText-object-lines", TextEditorOnATextObject(true, "typ101\tafs1\t")},
    {"dlgEditText-object-line", TextEditorOnATextObject(false, "typ101\tafs0\t")},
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

// Further fillings of some dialogs.
inline const DialogCase kFurtherFillings[] = {
    // A background picture whose file is gone: its name greyed, no preview.
    {"dlgCardSize-background-missing", Filled<TdlgCardSize>([](auto& d) {
         CardSizeValues v = CardSize(false);
         v.backgroundInLayout = true;
         v.backgroundPath = "C:\\Bilder\\borta.bmp";
         v.backgroundName = "borta.bmp";
         d.Fill(v);
     })},
    // A date field with its own picture, and a text field cut to characters 2 to 5.
    {"dlgEditField-date", Filled<TdlgEditField>([](auto& d) {
         d.Fill(Utf8ToAnsi("Datafält"), "Datum", "date|yyyy-mm-dd", "Datum\tNr\t");
     })},
    {"dlgEditField-part", Filled<TdlgEditField>([](auto& d) {
         d.Fill(Utf8ToAnsi("Datafält"), "Nr", "2,4", "Namn\tNr\t");
     })},
    // Two fixed columns with lines, a bold italic head in another font and colour.
    {"dlgListProp-columns", Filled<TdlgListProp>([](auto& d) {
         ListLayoutSettings list = DefaultListSettings();
         list.ListColumnFields = "Namn\tNr\t";
         list.ListColumnWidths = "40\t20\t";
         list.ListColumnLines = true;
         list.ListRowLines = true;
         list.ListHeadFont.SetName("Courier New");
         list.ListHeadFont.SetStyle(gfx::FontBold | gfx::FontItalic);
         list.ListHeadFontSize = "12";
         list.ListLineColor = 0x0000FF;
         d.Fill(list, {"Kund"}, {"Arial", "Courier New"});
     })},
};

// The layout chooser on three layouts in Folder once its thumbnails are made, the second one
// chosen; the number of thumbnails.
inline int FillLayoutChooser(TdlgPreViewLayouts& d, const lm::test::TempFolder& folder) {
    for (const char* name : {"a.lmm", "b.lmm", "c.lmm"})
        lm::test::WriteCardLayout(folder, name);
    d.SetFolder(Utf8ToAnsi(folder.path().string()));
    d.SetMask("*.lmm");
    d.FillLayoutThumbnails();
    while (d.AddNextThumbnail()) {
    }
    if (auto* list = d.findChild<QListWidget*>("lvLayouts"); list != nullptr && list->count() > 1)
        list->item(1)->setSelected(true);
    return d.ThumbnailCount();
}

// The object list on a card of a locked text and a selected shape.
struct ObjectListOnACard {
    ObjectListOnACard() {
        card.AddText(10, 10, 80, 20);
        card.AddShape(100, 100, 40, 40);
        card.Object(0).Control().SetEnabled(false); // locked
        card.sel.SelectObject(&card.Object(1));
        const char* hints[] = {"Fast text", "Data fält",     "Streckkod", "Figur",
                               "Fast bild", "Dynamisk bild", "Kortobjekt"};
        for (std::size_t i = 0; i < tools.size(); ++i)
            tools[i].hint = Utf8ToAnsi(hints[i]);
        dialog = std::make_unique<TdlgObjectList>(card.doc, card.sel, tools, ObjectListCommands{});
        dialog->FillObjectList();
    }
    test::CardFixture card;
    ObjectListTools tools;
    std::unique_ptr<TdlgObjectList> dialog;
};

} // namespace lm::editor::states
