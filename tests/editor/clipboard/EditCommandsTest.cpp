// Copy, paste and delete between editor windows through the ui service's clipboard.
#include "editor/clipboard/EditCommands.h"
#include "editor/card/CardInput.h"
#include "editor/clipboard/ClipboardPayload.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/TMain.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicImage.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/editor/clipboard/ClipboardFixtures.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QImage>
#include <QMimeData>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

const AnsiString& kHeader = test::kClipHeader;
const AnsiString& kShape = test::kClipShape;
// The text is held in single-byte characters above 127, so a wrong conversion on its way through
// the clipboard changes the record.
const AnsiString kText =
    "typftx\tlft5.00\ttop30.00\twid40.00\thei6.00\tfnmArial\tfsp10\tcol0\tdatR\xE4ksm\xF6rg\xE5s";
const AnsiString& kPicture = test::kClipPicture;

std::string PictureBytes() {
    return test::SmallPictureBytes();
}

// Gives each test a fake ui with its own clipboard and message boxes, and a packed layout to open.
// fake is declared before scope because scope is built on it. Windows are made inside the tests,
// so they are gone before the fake and the folder are.
struct Windows : ::testing::Test {
    lm::test::TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    std::filesystem::path layout;

    void SetUp() override {
        // The order here fixes the indexes used in the tests: 0 is the shape, 1 the text and 2 the
        // picture. The header is no object, so an opened layout counts three.
        const AnsiString text = JoinLayoutLines({kHeader, kShape, kText, kPicture});
        const std::string picture = PictureBytes();
        layout = folder.write("kort.lmb", PackLayout(text, {picture}));
    }
    // Writes every object back as its record, so that two documents can be compared as text.
    static AnsiStringList Records(TMain& w) {
        AnsiStringList out;
        for (const auto& object : w.document())
            out.push_back(w.document().ObjectRecord(*object));
        return out;
    }
    static AnsiString Data(TMain& w, int index) {
        return w.document().ObjectRecord(w.document().At(index));
    }
    // Takes the bytes with their length, without any text conversion. Something must have been put
    // on the clipboard first, because Clipboard() is null until then.
    std::string ClipboardText() {
        const QByteArray bytes = fake.Clipboard()->data(kCopyObjectMimeType);
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    }
};

TEST_F(Windows, CopyAndPasteIntoAnotherWindowKeepsRecordsAndPicturesByteExact) {
    TMain a;
    a.OpenLayout(layout.string());
    ASSERT_EQ(a.document().Count(), 3);
    a.selection().SelectAll();
    ASSERT_TRUE(a.editCommands().Copy1Click());
    const QMimeData* data = fake.Clipboard();
    ASSERT_NE(data, nullptr);
    // The same payload is also offered as plain text, and converting it back must give the same
    // bytes, the marker included.
    EXPECT_EQ(QStringToAnsi(data->text()), ClipboardText());
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(a.Paste1->isEnabled());

    TMain b;
    EXPECT_TRUE(b.Paste1->isEnabled()); // the clipboard held a copy when it opened
    // This window opened no layout, so its document holds nothing but the paste. The comparison
    // below also shows that a first paste from another window is not moved.
    b.Paste1Click();
    ASSERT_EQ(b.document().Count(), 3);
    EXPECT_EQ(Records(b), Records(a));
    // Loading by name fills ImageStream(), so this has to come before the bytes are compared.
    ASSERT_TRUE(b.document().Store().LoadFromImageStore("pic.bmp"));
    EXPECT_EQ(b.document().Store().ImageStream(), PictureBytes());
    const auto* image = b.document().At(2).ControlAs<ui::ImageControl>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->HasPicture());
    EXPECT_EQ(b.selection().Count(), 3);
    EXPECT_TRUE(b.Save1->isEnabled());

    // One undo step takes the whole paste back; redo makes it again.
    ASSERT_EQ(b.history().Count(), 1);
    b.PerformUndo();
    EXPECT_EQ(b.document().Count(), 0);
    // Redo has to restore the full records, not just the number of objects.
    b.PerformRedo();
    EXPECT_EQ(Records(b), Records(a));
    fake.Verify();
}

TEST_F(Windows, PastingInTheSameWindowStepsTwoMillimetres) {
    TMain a;
    a.OpenLayout(layout.string());
    a.selection().SelectObject(&a.document().At(0));
    a.Copy1Click();
    a.Paste1Click();
    a.Paste1Click();
    ASSERT_EQ(a.document().Count(), 5);
    // The shape was copied at 10, 12. The first paste lands at 12, 14 and the second at 14, 16,
    // because the offset is 2 mm times the number of pastes.
    EXPECT_DOUBLE_EQ(a.document().At(3).Geometry().left, 12.0);
    EXPECT_DOUBLE_EQ(a.document().At(3).Geometry().top, 14.0);
    EXPECT_DOUBLE_EQ(a.document().At(4).Geometry().left, 14.0);
    EXPECT_DOUBLE_EQ(a.document().At(4).Geometry().top, 16.0);
    EXPECT_EQ(a.editCommands().PasteCount(), 2);
    // A new copy starts again at 2 mm from what it copied.
    a.Copy1Click();
    // A paste selects what it made, so this copy is of the object at 14, 16 and its first paste
    // goes to 16.
    a.Paste1Click();
    EXPECT_DOUBLE_EQ(a.document().At(5).Geometry().left, 16.0);
    // Three pastes make three undo steps; the two copies add none.
    EXPECT_EQ(a.history().Count(), 3);
}

TEST_F(Windows, AnOwnCopyComingBackAfterAnotherPasteStartsAgainAtTwoMillimetres) {
    TMain a;
    a.OpenLayout(layout.string());
    a.selection().SelectObject(&a.document().At(0));
    a.Copy1Click();
    // Kept as bytes, because b's copy is about to replace it on the clipboard.
    const std::string own = ClipboardText();
    a.Paste1Click();
    a.Paste1Click();
    // Another window's copy is pasted here, then the first copy is put back (as a clipboard
    // history does) and pasted again.
    TMain b;
    b.OpenLayout(layout.string());
    b.selection().SelectObject(&b.document().At(1));
    b.Copy1Click();
    a.Paste1Click();
    // The count follows the payload: a different one starts again at 1, although two pastes were
    // made here before.
    EXPECT_EQ(a.editCommands().PasteCount(), 1);
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kCopyObjectMimeType, QByteArray(own.data(), qsizetype(own.size())));
    fake.SetClipboard(std::move(mime));
    a.Paste1Click();
    ASSERT_EQ(a.document().Count(), 7);
    // Back at 12, 14, the place of a first paste. Counting on from the two earlier pastes of this
    // copy would have given 16, 18.
    EXPECT_DOUBLE_EQ(a.document().At(6).Geometry().left, 12.0);
    EXPECT_DOUBLE_EQ(a.document().At(6).Geometry().top, 14.0);
    EXPECT_EQ(a.editCommands().PasteCount(), 1);
}

TEST_F(Windows, NothingSelectedCopiesNothingAndNothingOnTheClipboardPastesNothing) {
    TMain a;
    a.OpenLayout(layout.string());
    // This has to run before anything is copied, while the clipboard is still null.
    EXPECT_EQ(a.editCommands().Paste1Click(), 0); // an empty clipboard
    EXPECT_FALSE(a.editCommands().Copy1Click());
    // A copy without a selection leaves the clipboard untouched; it does not put an empty payload
    // there.
    EXPECT_EQ(fake.Clipboard(), nullptr);
    EXPECT_EQ(a.document().Count(), 3);
    EXPECT_EQ(a.history().Count(), 0);
    EXPECT_FALSE(a.Save1->isEnabled());
}

TEST_F(Windows, ADamagedPayloadPastesNothingAndSaysSo) {
    TMain a;
    a.OpenLayout(layout.string());
    a.selection().SelectAll();
    a.Copy1Click();
    const std::string good = ClipboardText();
    const std::size_t marker = good.find('\xFE');
    // For the wrong size, the cut at marker - 2 drops the last digit of the picture size and its
    // tab, and a 9 takes that digit's place. The case works as long as the true size does not end
    // in 9. In the foreign record, 3 counts "1\r\n" and 2 the closing CR LF, so the size is right
    // and the record type alone is at fault.
    const std::vector<std::string> damaged = {
        good.substr(0, good.size() - 20),                                 // truncated pictures
        good.substr(0, marker + 10),                                      // truncated records
        good.substr(0, marker - 2) + "9\t\xFE" + good.substr(marker + 1), // wrong size
        "RovaveVida CopyObject\t1\t" + std::to_string(3 + kHeader.size() + 2) + "\t\xFE" + "1\r\n" +
            kHeader + "\r\n", // a foreign record
    };
    TMain b;
    for (const std::string& text : damaged) {
        auto mime = std::make_unique<QMimeData>();
        mime->setData(kCopyObjectMimeType, QByteArray(text.data(), qsizetype(text.size())));
        fake.SetClipboard(std::move(mime));
        // One box is expected for each text and must be queued before the paste that shows it.
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        b.Paste1Click();
        EXPECT_EQ(b.document().Count(), 0);
        EXPECT_EQ(b.history().Count(), 0);
        // The last text carries a layout header with wid85.60. The width of 100 that b started
        // with must survive, so a refused payload changes the card as little as it adds objects.
        EXPECT_EQ(b.document().Header().CardWidthMm, "100");
    }
    // Without the marker: the short notice of the original.
    auto mime = std::make_unique<QMimeData>();
    // Set as plain text without the object type, so the tag must be recognised there too and not
    // pasted as a line of text.
    mime->setText("RovaveVida CopyObject\t1\t12\t");
    fake.SetClipboard(std::move(mime));
    fake.ExpectMessageBox(AnsiString("fff"), std::nullopt, std::nullopt, ui::IDOK);
    b.Paste1Click();
    EXPECT_EQ(b.document().Count(), 0);
    fake.Verify();
    // Four damaged payloads and the one without a marker, with one box each.
    EXPECT_EQ(fake.shown().size(), 5u);
}

TEST_F(Windows, APastedPictureWithoutANameIsLeftOutWithAMessage) {
    // The picture record has no dat item and so no file name. The header gives no picture size for
    // it either, yet the payload is read and the shape is still pasted.
    const std::string records =
        "1\r\n" + kShape + "\r\n" + "typfim\tlft1.00\ttop1.00\twid5.00\thei5.00\trat1\tang0\t\r\n";
    const std::string text =
        "RovaveVida CopyObject\t1\t" + std::to_string(records.size()) + "\t\xFE" + records;
    TMain b;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kCopyObjectMimeType, QByteArray(text.data(), qsizetype(text.size())));
    fake.SetClipboard(std::move(mime));
    // The row number counts records after the source line: the shape is 1 and the picture 2.
    fake.ExpectMessageBox(AnsiString("Bilder utan filnamn togs inte med: rad 2"), std::nullopt,
                          std::nullopt, ui::IDOK);
    b.Paste1Click();
    EXPECT_EQ(b.document().Count(), 1); // the shape
    fake.Verify();
}

TEST_F(Windows, APasteOfNothingButNamelessPicturesLeavesTheCardAsItWas) {
    const std::string records = "1\r\n"
                                "typfim\tlft1.00\ttop1.00\twid5.00\thei5.00\trat1\tang0\t\r\n";
    const std::string text =
        "RovaveVida CopyObject\t1\t" + std::to_string(records.size()) + "\t\xFE" + records;
    TMain a;
    a.OpenLayout(layout.string());
    // A selection is made first because a paste normally replaces it. When nothing is left to
    // paste, it must stay on the same object.
    a.selection().SelectObject(&a.document().At(1));
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kCopyObjectMimeType, QByteArray(text.data(), qsizetype(text.size())));
    fake.SetClipboard(std::move(mime));
    fake.ExpectMessageBox(AnsiString("Bilder utan filnamn togs inte med: rad 1"), std::nullopt,
                          std::nullopt, ui::IDOK);
    EXPECT_EQ(a.editCommands().Paste1Click(), 0);
    EXPECT_EQ(a.document().Count(), 3);
    ASSERT_EQ(a.selection().Count(), 1);
    EXPECT_EQ(a.selection().SelectedObject(0), &a.document().At(1));
    EXPECT_EQ(a.history().Count(), 0);
    EXPECT_FALSE(a.document().Modified());
    EXPECT_FALSE(a.Save1->isEnabled());
    fake.Verify();
}

TEST_F(Windows, DeleteAsksAndIsOneUndoStep) {
    TMain a;
    a.OpenLayout(layout.string());
    a.selection().SelectObject(&a.document().At(0));
    a.selection().SelectObject(&a.document().At(1));
    const AnsiString question = "Vill du ta bort de markerade objekten?";
    fake.ExpectMessageBox(question, std::nullopt, std::nullopt, ui::IDNO);
    EXPECT_FALSE(a.DeleteSelection());
    // The mask keeps the button and icon bits of the flags and leaves out higher ones such as the
    // default button.
    EXPECT_EQ(fake.shown().back().flags & 0xFFu, ui::MB_ICONQUESTION | ui::MB_YESNO);
    EXPECT_EQ(a.document().Count(), 3);
    fake.ExpectMessageBox(question, std::nullopt, std::nullopt, ui::IDYES);
    a.Delete1Click();
    ASSERT_EQ(a.document().Count(), 1);
    EXPECT_TRUE(a.selection().Empty());
    // Two objects were deleted, yet there is one step, and the undo below brings both back.
    EXPECT_EQ(a.history().Count(), 1);
    a.PerformUndo();
    EXPECT_EQ(a.document().Count(), 3);
    fake.Verify();
}

TEST_F(Windows, PasteAndDeletePutThePointerToolDownAndOfferTheSave) {
    const AnsiString question = "Vill du ta bort de markerade objekten?";
    // The commands are lambdas returning void, as the ASSERT macros require. A failed one leaves
    // just its lambda, and the checks after the call still run.
    const std::function<void(TMain&)> commands[] = {
        [](TMain& w) { ASSERT_EQ(w.editCommands().Paste1Click(), 1); },
        [&](TMain& w) {
            fake.ExpectMessageBox(question, std::nullopt, std::nullopt, ui::IDYES);
            ASSERT_TRUE(w.DeleteSelection());
        },
    };
    for (const auto& command : commands) {
        TMain a;
        a.OpenLayout(layout.string());
        a.ShowCardArea();
        a.selection().SelectObject(&a.document().At(0));
        // Both commands get the same start: the paste needs the copy and the delete needs the
        // selection. Copying must not enable the save, or the checks after the command would prove
        // nothing.
        a.Copy1Click();
        ASSERT_FALSE(a.Save1->isEnabled());
        ASSERT_FALSE(a.btSave->isEnabled());
        a.tbFixedText->click(); // a tool chosen, not used
        ASSERT_FALSE(a.ToolButton1->isChecked());
        command(a);
        EXPECT_TRUE(a.ToolButton1->isChecked());
        EXPECT_FALSE(a.tbFixedText->isChecked());
        EXPECT_EQ(a.input().FCurrentTool, kPointerTool);
        EXPECT_TRUE(a.Save1->isEnabled());
        EXPECT_TRUE(a.btSave->isEnabled());
    }
    fake.Verify();
}

TEST_F(Windows, AfterADeleteThePropertyBarShowsThePageForNoSelection) {
    const AnsiString question = "Vill du ta bort de markerade objekten?";
    TMain a;
    a.OpenLayout(layout.string());
    a.ShowCardArea();
    a.selection().SelectObject(&a.document().At(1));
    // Brings the property bar to the selected text. It is not called again below, so the delete
    // itself has to update the page.
    a.UpdateStatusInfo();
    ASSERT_EQ(a.propertyBar().Page(), PropertyPage::Text);
    fake.ExpectMessageBox(question, std::nullopt, std::nullopt, ui::IDNO);
    EXPECT_FALSE(a.DeleteSelection());
    // Answering No leaves the selection, and with it the page.
    EXPECT_EQ(a.propertyBar().Page(), PropertyPage::Text);
    fake.ExpectMessageBox(question, std::nullopt, std::nullopt, ui::IDYES);
    ASSERT_TRUE(a.DeleteSelection());
    ASSERT_EQ(a.document().Count(), 2);
    EXPECT_EQ(a.propertyBar().Page(), PropertyPage::Nada);
    fake.Verify();
}

TEST_F(Windows, DeleteLeavesNoCurrentObjectAlsoWhenItWasNotAmongTheDeleted) {
    TMain a;
    a.OpenLayout(layout.string());
    LayoutObject& kept = a.document().At(0);
    a.selection().SelectObject(&kept);
    a.selection().SetCurrentObject(&kept);
    // The object list takes its rows' selection: the current object's row left out.
    a.selection().SelectObject(&a.document().At(1));
    // Now the shape is the current object but not selected, and the text is selected but not
    // current. The assertion below makes sure that deselecting did not clear the current object.
    a.selection().DeselectObject(&kept);
    ASSERT_EQ(a.selection().CurrentObject(), &kept);
    fake.ExpectMessageBox("Vill du ta bort de markerade objekten?", std::nullopt, std::nullopt,
                          ui::IDYES);
    ASSERT_TRUE(a.DeleteSelection());
    ASSERT_EQ(a.document().Count(), 2);
    // The shape is still in the document, so the current object is cleared by the delete as such
    // and not because its object went away.
    EXPECT_EQ(a.selection().CurrentObject(), nullptr);
    fake.Verify();
}

TEST_F(Windows, PlainTextBecomesOneFixedTextPerLineCentredAsABlock) {
    TMain a;
    a.OpenLayout(layout.string());
    const int before = a.document().Count();
    auto mime = std::make_unique<QMimeData>();
    mime->setText(QStringLiteral("Ett\tTv\u00e5\r\nTre\r\nFyra"));
    fake.SetClipboard(std::move(mime));
    a.Paste1Click();
    ASSERT_EQ(a.document().Count(), before + 3);
    const LayoutObject& first = a.document().At(before);
    const LayoutObject& second = a.document().At(before + 1);
    const LayoutObject& third = a.document().At(before + 2);
    // The tab inside the first line has become a space. In a record a tab ends an item, so a kept
    // one would cut the text after "Ett".
    EXPECT_EQ(RecordDataOf(a.document().ObjectRecord(a.document().At(before))), "Ett Tv\xE5");
    EXPECT_EQ(RecordTypeOf(a.document().ObjectRecord(a.document().At(before))), "ftx");
    EXPECT_LT(first.Geometry().top, second.Geometry().top);
    EXPECT_DOUBLE_EQ(second.Geometry().top - first.Geometry().top,
                     third.Geometry().top - second.Geometry().top);
    // The middle between the top of the first line and the bottom of the third, as the block is
    // centred and not each line on its own.
    const double blockMiddle =
        (first.Geometry().top + third.Geometry().top + third.Geometry().height) / 2;
    // Half the card height is 26.99 mm and half the width 42.8 mm, both taken from the header
    // record; a difference of up to 0.6 mm is accepted.
    EXPECT_NEAR(blockMiddle, 53.98 / 2, 0.6);
    EXPECT_NEAR(first.Geometry().left + first.Geometry().width / 2, 85.6 / 2, 0.6);
    EXPECT_EQ(a.history().Count(), 1);
}

TEST_F(Windows, PlainTextTakesTheStyleOfTheDefaultTextFont) {
    TMain a;
    a.OpenLayout(layout.string());
    // In fst bold counts 1 and italic 2, so both together give 3.
    const std::pair<unsigned, const char*> styles[] = {{0, "0"},
                                                       {gfx::FontBold, "1"},
                                                       {gfx::FontItalic, "2"},
                                                       {gfx::FontBold | gfx::FontItalic, "3"}};
    for (const auto& [style, fst] : styles) {
        a.document().DefaultTextFont().SetStyle(style);
        auto mime = std::make_unique<QMimeData>();
        mime->setText(QStringLiteral("Ett"));
        fake.SetClipboard(std::move(mime));
        ASSERT_EQ(a.editCommands().Paste1Click(), 1) << fst;
        // Pastes from earlier rounds stay in the document, so the newest object is the last one.
        // The style is checked in its record and in its control, which could otherwise disagree.
        LayoutObject& pasted = a.document().At(a.document().Count() - 1);
        EXPECT_EQ(GetTabValue("fst", a.document().ObjectRecord(pasted)), fst);
        EXPECT_EQ(pasted.ControlAs<TjuRotateLabel>()->Font().Style(), style) << fst;
    }
}

TEST_F(Windows, PlainTextPastMoreLinesThanTheLimitIsRefusedWithAMessage) {
    TMain a;
    a.OpenLayout(layout.string());
    const int before = a.document().Count();
    QString text;
    // The <= makes one line more than the limit, the smallest text that must be refused. The whole
    // text is turned down; its first lines are not pasted.
    for (int i = 0; i <= kMaxPastedLines; ++i)
        text += QStringLiteral("x\r\n");
    auto mime = std::make_unique<QMimeData>();
    mime->setText(text);
    fake.SetClipboard(std::move(mime));
    fake.ExpectMessageBox(AnsiString("Texten har fler \xE4n 100000 rader och klistras inte in."),
                          std::nullopt, std::nullopt, ui::IDOK);
    a.Paste1Click();
    EXPECT_EQ(a.document().Count(), before);
    EXPECT_EQ(a.history().Count(), 0);
    fake.Verify();
}

TEST_F(Windows, AnEmptyBitmapOnTheClipboardPastesNothing) {
    TMain a;
    a.OpenLayout(layout.string());
    auto mime = std::make_unique<QMimeData>();
    mime->setImageData(QImage());
    fake.SetClipboard(std::move(mime));
    // A null image still counts as image data here, so the paste cannot rely on hasImage() and has
    // to look at the image itself.
    ASSERT_TRUE(fake.Clipboard()->hasImage());
    EXPECT_EQ(a.editCommands().Paste1Click(), 0);
    EXPECT_EQ(a.document().Count(), 3);
    EXPECT_EQ(a.history().Count(), 0);
    // ClipImage_1.bmp is the name a first pasted bitmap would get, so nothing may have been stored
    // under it.
    EXPECT_FALSE(a.document().Store().LoadFromImageStore("ClipImage_1.bmp"));
    EXPECT_FALSE(a.Save1->isEnabled());
    fake.Verify();
}

TEST_F(Windows, BitmapsAreHalvedUntilTheyFitAndNamedInTurn) {
    TMain a;
    a.OpenLayout(layout.string());
    const int before = a.document().Count();
    const int cardW = a.document().CardWidthPixels();
    const int cardH = a.document().CardHeightPixels();
    for (int factor : {2, 4}) {
        // Twice the card size takes one halving to fit and four times takes two, so both end at
        // exactly the card's pixels.
        QImage image(cardW * factor, cardH * factor, QImage::Format_RGB32);
        image.fill(factor == 2 ? Qt::red : Qt::blue);
        auto mime = std::make_unique<QMimeData>();
        mime->setImageData(image);
        fake.SetClipboard(std::move(mime));
        a.Paste1Click();
    }
    ASSERT_EQ(a.document().Count(), before + 2);
    for (int i = 0; i < 2; ++i) {
        const LayoutObject& pasted = a.document().At(before + i);
        const auto* image = pasted.ControlAs<ui::ImageControl>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), cardW);
        EXPECT_EQ(image->Height(), cardH);
        EXPECT_EQ(pasted.StoredValue("fln"), "ClipImage_" + std::to_string(i + 1) + ".bmp");
    }
    ASSERT_TRUE(a.document().Store().LoadFromImageStore("ClipImage_2.bmp"));
    const gfx::Bitmap second = gfx::ReadBmp(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(a.document().Store().ImageStream().data()),
        a.document().Store().ImageStream().size()));
    // Halving applies to the object on the card. The stored file keeps the full size, four times
    // the card width, and blue shows that it is the second bitmap and not the red first one.
    EXPECT_EQ(second.Width(), cardW * 4);
    EXPECT_EQ(second.Pixel(0, 0), gfx::RgbColor(0, 0, 255));
}

} // namespace
} // namespace lm::editor
