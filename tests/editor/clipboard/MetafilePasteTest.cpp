// Pasting metafiles that another program put on the clipboard: each becomes a picture object
// whose picture is the clipboard's bytes, kept in the image store.
#include "editor/clipboard/EditCommands.h"
#include "editor/dialogs/dlgPasteSpec.h"
#include "editor/history/UndoHistory.h"
#include "editor/window/TMain.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/Metafile.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicImage.h"
#include "platform/ui/MessageBoxFlags.h"
#include "tests/platform/MetafileFixtures.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

namespace lm::editor {
namespace {

using gfx::testing::MakeEmf;
using gfx::testing::MakeWmf;

// Each test opens a layout that already holds one shape, puts clipboard data into the fake UI and
// calls Paste1Click on a real TMain. Results are read back through the document, image store,
// selection and undo history. Good metafiles are checked for size, position, name and stored
// bytes, damaged ones for leaving the layout as it was. The shape takes index 0, so pasted objects
// start at index 1.
const AnsiString kHeader = "typcsz\tver4.12\twid85.60\thei53.98\t";
const AnsiString kShape =
    "typshp\tlft10.00\ttop12.00\twid20.00\thei8.00\tshp0\tpcl0\tbcl16777215\t";

// Copies the bytes, so the result stays valid after a temporary vector passed in is gone.
QByteArray AsBytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The explicit length matters: metafile bytes contain zeros, and a conversion from a plain C
// string would stop at the first one.
std::string AsString(const QByteArray& bytes) {
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Member order matters. The scope refers to the fake, so it is declared after it and destroyed
// before it.
struct MetafilePaste : ::testing::Test {
    lm::test::TempFolder folder;
    ui::FakeUi fake;
    ui::ScopedUi scope{fake};
    std::filesystem::path layout;

    // Packed with an empty picture list, so a picture found in the store later came from the
    // paste.
    void SetUp() override {
        layout = folder.write("kort.lmb", PackLayout(JoinLayoutLines({kHeader, kShape}), {}));
    }
    // Replaces the whole clipboard with a single format, so the paste has one kind to take. A test
    // that needs two formats at once must build its own QMimeData.
    void Offer(const char* type, const QByteArray& bytes) {
        auto mime = std::make_unique<QMimeData>();
        mime->setData(QLatin1String(type), bytes);
        fake.SetClipboard(std::move(mime));
    }
    // Throws because gtest's ASSERT macros need a void function. The exception fails the running
    // test instead of letting a null pointer be used.
    static const ui::ImageControl& Image(const LayoutObject& object) {
        const auto* image = object.ControlAs<ui::ImageControl>();
        if (image == nullptr)
            throw std::logic_error("not a picture object");
        return *image;
    }
    // The stream is read right after a successful load of the same name. A missing picture gives a
    // marker text, which can't be mistaken for metafile bytes in a comparison.
    static std::string Stored(TMain& w, const AnsiString& name) {
        if (!w.document().Store().LoadFromImageStore(name))
            return "(not stored)";
        return w.document().Store().ImageStream();
    }
};

TEST_F(MetafilePaste, AMetafileBecomesACentredPictureObjectWithItsOwnBytes) {
    struct Case {
        const char* name;
        const char* type;
        std::vector<std::uint8_t> bytes;
        AnsiString picture;
    };
    // Both sources describe the same picture in different units. 2540 hundredths of a millimetre
    // is one inch, as is 1440 units at 1440 per inch, so at 96 pixels per inch each comes out 96 x
    // 48.
    const Case cases[] = {
        {"EMF, 2540 x 1270 hundredths of a mm", kEmfMimeType,
         MakeEmf(2540, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48), "ClipImage_1.emf"},
        {"placeable WMF, 1440 x 720 at 1440 per inch", kWmfMimeType,
         MakeWmf(1440, 720, 1440, 0x00FF00, 0, 0, 1440, 720), "ClipImage_1.wmf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new editor for each case, so the count, history and picture numbering start afresh and
        // both cases can expect number 1.
        TMain a;
        a.OpenLayout(layout.string());
        // Also the index of the pasted object, since new objects go to the end.
        const int before = a.document().Count();
        Offer(c.type, AsBytes(c.bytes));
        EXPECT_TRUE(a.Paste1->isEnabled());
        a.Paste1Click();
        ASSERT_EQ(a.document().Count(), before + 1);
        LayoutObject& pasted = a.document().At(before);
        const AnsiString record = a.document().ObjectRecord(pasted);
        EXPECT_EQ(RecordTypeOf(record), "fim");
        EXPECT_EQ(pasted.StoredValue("fln"), c.picture);
        EXPECT_EQ(Stored(a, c.picture), AsString(AsBytes(c.bytes)));
        const ui::ImageControl& image = Image(pasted);
        EXPECT_TRUE(image.HasPicture());
        EXPECT_TRUE(image.IsVector());
        // 96 x 48 pixels, in the middle of the card.
        EXPECT_EQ(image.Width(), 96);
        EXPECT_EQ(image.Height(), 48);
        // Halving an odd remainder may round either way, hence the tolerance of one pixel.
        EXPECT_NEAR(image.Left(), (a.document().CardWidthPixels() - 96) / 2, 1);
        EXPECT_NEAR(image.Top(), (a.document().CardHeightPixels() - 48) / 2, 1);
        EXPECT_EQ(a.selection().Count(), 1);
        EXPECT_EQ(a.selection().CurrentObject(), &pasted);
        EXPECT_EQ(a.history().Count(), 1);
        EXPECT_TRUE(a.Save1->isEnabled());

        // A packed save keeps the picture; the layout opens again with it.
        const std::filesystem::path saved = folder / "saved.lmb";
        ASSERT_TRUE(a.SaveLayout(saved.string()).ok);
        // A second editor has to get the picture from the saved file, not from anything the first
        // one still holds in memory.
        TMain b;
        b.OpenLayout(saved.string());
        ASSERT_EQ(b.document().Count(), before + 1);
        EXPECT_EQ(Stored(b, c.picture), AsString(AsBytes(c.bytes)));
        EXPECT_TRUE(Image(b.document().At(before)).IsVector());
    }
    fake.Verify();
}

TEST_F(MetafilePaste, PastedMetafilesAreNumberedAndCopiedOnWithTheirBytes) {
    TMain a;
    a.OpenLayout(layout.string());
    // The two pictures differ in colour and width (96 and 192 pixels), so mixing up their bytes or
    // their objects would show.
    const QByteArray red = AsBytes(MakeEmf(2540, 2540, 96, 96, 0x0000FF, 0, 0, 96, 96));
    const QByteArray blue = AsBytes(MakeEmf(5080, 2540, 192, 96, 0xFF0000, 0, 0, 192, 96));
    Offer(kEmfMimeType, red);
    a.Paste1Click();
    Offer(kEmfMimeType, blue);
    a.Paste1Click();
    ASSERT_EQ(a.document().Count(), 3);
    EXPECT_EQ(a.document().At(1).StoredValue("fln"), "ClipImage_1.emf");
    EXPECT_EQ(a.document().At(2).StoredValue("fln"), "ClipImage_2.emf");
    EXPECT_EQ(Stored(a, "ClipImage_1.emf"), AsString(red));
    EXPECT_EQ(Stored(a, "ClipImage_2.emf"), AsString(blue));
    // 192 pixels fit the card, which is about 324 wide, so this width is not halved.
    EXPECT_EQ(Image(a.document().At(2)).Width(), 192);

    // Copying the pasted picture offers the same metafile to other programs.
    a.selection().ClearSelection();
    a.selection().SelectObject(&a.document().At(2));
    a.Copy1Click();
    const QMimeData* copied = fake.Clipboard();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->data(QLatin1String(kEmfMimeType)), blue);
    EXPECT_FALSE(copied->hasFormat(QLatin1String(kWmfMimeType)));
    fake.Verify();
}

TEST_F(MetafilePaste, ALargeMetafileIsHalvedUntilItFitsTheCard) {
    TMain a;
    a.OpenLayout(layout.string());
    // The 85.60 x 53.98 mm card is about 324 x 204 pixels.
    ASSERT_GT(a.document().CardWidthPixels(), 192);
    // These bounds fix the number of halvings: 384 must be too wide and 192 must fit. If the card
    // size changes, the expected 192 x 48 may no longer hold.
    ASSERT_LT(a.document().CardWidthPixels(), 384);
    ASSERT_GT(a.document().CardHeightPixels(), 48);
    // 768 x 192 pixels: 384 x 96 is still too wide, 192 x 48 fits.
    Offer(kEmfMimeType, AsBytes(MakeEmf(8 * 2540, 2 * 2540, 768, 192, 0xFF, 0, 0, 768, 192)));
    a.Paste1Click();
    ASSERT_EQ(a.document().Count(), 2);
    const ui::ImageControl& image = Image(a.document().At(1));
    // Both sides are halved together, 768 x 192 to 384 x 96 to 192 x 48, which keeps the 4 to 1
    // shape. At 384 x 96 the height already fits, so the width alone forces the second step.
    EXPECT_EQ(image.Width(), 192);
    EXPECT_EQ(image.Height(), 48);
    fake.Verify();
}

TEST_F(MetafilePaste, AMetafileAndABitmapBothChosenLieEightPixelsApart) {
    TMain a;
    a.OpenLayout(layout.string());
    // Both formats must sit in one QMimeData, because a second Offer would replace the first.
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QLatin1String(kEmfMimeType),
                  AsBytes(MakeEmf(2540, 1270, 96, 48, 0xFF, 0, 0, 96, 48)));
    // The same 96 x 48 pixels as the metafile. Centring alone would put both at the same spot, so
    // the distance measured below is purely the shift between pasted pictures.
    QImage bitmap(96, 48, QImage::Format_RGB32);
    bitmap.fill(Qt::green);
    mime->setImageData(bitmap);
    fake.SetClipboard(std::move(mime));
    // Two kinds on the clipboard: the user is asked and keeps both.
    fake.ExpectModal([](QDialog& dialog) {
        auto* metafile = dialog.findChild<QCheckBox*>("ckMf");
        auto* picture = dialog.findChild<QCheckBox*>("ckBm");
        // The null test comes first, so a missing check box is reported as a failure instead of
        // crashing. The boxes are accepted as they stand, which shows that both start out checked.
        EXPECT_TRUE(metafile != nullptr && metafile->isChecked());
        EXPECT_TRUE(picture != nullptr && picture->isChecked());
        return int(QDialog::Accepted);
    });
    a.Paste1Click();
    ASSERT_EQ(a.document().Count(), 3);
    const ui::ImageControl& metafile = Image(a.document().At(1));
    const ui::ImageControl& picture = Image(a.document().At(2));
    EXPECT_EQ(a.document().At(1).StoredValue("fln"), "ClipImage_1.emf");
    // Numbers are counted per file extension here: the bitmap is number 1 although ClipImage_1.emf
    // exists.
    EXPECT_EQ(a.document().At(2).StoredValue("fln"), "ClipImage_1.bmp");
    EXPECT_TRUE(metafile.IsVector());
    EXPECT_FALSE(picture.IsVector());
    EXPECT_NEAR(picture.Left() - metafile.Left(), 8, 1);
    EXPECT_NEAR(picture.Top() - metafile.Top(), 8, 1);
    EXPECT_EQ(a.selection().Count(), 1); // the last pasted picture
    EXPECT_EQ(a.selection().CurrentObject(), &a.document().At(2));
    // One undo step takes both pictures back.
    ASSERT_EQ(a.history().Count(), 1);
    a.PerformUndo();
    // Just the layout's own shape is left.
    EXPECT_EQ(a.document().Count(), 1);
    fake.Verify();
}

TEST_F(MetafilePaste, ADamagedMetafilePastesNothingAndSaysSo) {
    TMain a;
    a.OpenLayout(layout.string());
    std::vector<std::uint8_t> emf = MakeEmf(2540, 1270, 96, 48, 0xFF, 0, 0, 96, 48);
    emf.resize(emf.size() - 8); // the end record is cut off
    Offer(kEmfMimeType, AsBytes(emf));
    // Registered before the paste, because the box is answered while Paste1Click is still running.
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
    a.Paste1Click();
    EXPECT_EQ(a.document().Count(), 1);
    EXPECT_EQ(a.history().Count(), 0);
    // This is the name a successful first paste would have used, so the damaged bytes did not stay
    // behind in the store.
    EXPECT_EQ(Stored(a, "ClipImage_1.emf"), "(not stored)");
    fake.Verify();
}

TEST_F(MetafilePaste, AFailedPasteLeavesATextLayoutTakingItsPicturesFromFiles) {
    // Only a picture that was pasted makes the layout take its pictures from the store.
    const std::filesystem::path text =
        folder.write("kort.lma", JoinLayoutLines({kHeader, kShape}) + "\r\n");
    std::vector<std::uint8_t> emf = MakeEmf(2540, 1270, 96, 48, 0xFF, 0, 0, 96, 48);
    emf.resize(emf.size() - 8);
    std::vector<std::uint8_t> wmf = MakeWmf(96, 48, 96, 0xFF, 0, 0, 96, 48);
    // Ten bytes end inside the 22-byte placeable header, so this case breaks at the very start,
    // while the EMF above loses its end.
    wmf.resize(10);
    const std::pair<const char*, QByteArray> cases[] = {{kEmfMimeType, AsBytes(emf)},
                                                        {kWmfMimeType, AsBytes(wmf)}};
    for (const auto& [type, bytes] : cases) {
        TMain a;
        a.OpenLayout(text.string());
        // The later check for Plain proves something only if the layout starts out that way.
        ASSERT_EQ(a.document().Header().FFileKind, FileKind::Plain);
        Offer(type, bytes);
        // Expected anew in each round, since Verify closes every round.
        fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, ui::IDOK);
        a.Paste1Click();
        EXPECT_EQ(a.document().Count(), 1) << type;
        EXPECT_EQ(a.history().Count(), 0) << type;
        EXPECT_EQ(a.document().Header().FFileKind, FileKind::Plain) << type;
        // A refused paste must not leave the user with a layout that counts as changed.
        EXPECT_FALSE(a.document().Modified()) << type;
        fake.Verify();
    }
}

} // namespace
} // namespace lm::editor
