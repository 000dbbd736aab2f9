/*
 * Drives the editor's main window through its own handlers and checks what picture settings,
 * exports and redraws do to the layout's objects. A test adds objects from tab-separated records,
 * selects them, calls a handler or ImageSettings, then reads back the object's record, its
 * control, the property page and the undo history. Exported files are decoded and compared by
 * colour with the source picture or with the renderer's drawing. Dialogs are answered by the fake,
 * so an answer has to be queued before the call that opens the dialog. The last test builds
 * ImageSettings without a window, on a selection that shows no layout.
 */
#include "editor/card/Selection.h"
#include "editor/card/TExShapeAtt.h"
#include "editor/dialogs/dlgDataImageLocation.h"
#include "editor/dialogs/dlgFelSokvag.h"
#include "editor/document/ObjectAppearance.h"
#include "editor/document/ObjectFactory.h"
#include "editor/history/UndoHistory.h"
#include "editor/properties/ColorCombo.h"
#include "editor/properties/ImageSettings.h"
#include "editor/properties/PropertyBar.h"
#include "editor/window/LayoutProperties.h"
#include "editor/window/TMain.h"
#include "engine/common/TabRecords.h"
#include "engine/controls/TExShape.h"
#include "engine/controls/TjuRotateLabel.h"
#include "engine/images/ImageEffects.h"
#include "engine/images/ImageEffectsParams.h"
#include "engine/images/MetafilePicture.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/layout/PackedLayout.h"
#include "engine/render/Renderer.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/GraphicContainer.h"
#include "platform/ui/GraphicImage.h"
#include "platform/ui/GreyableCheckBox.h"
#include "tests/editor/clipboard/ClipboardFixtures.h"
#include "tests/editor/window/BoxInput.h"
#include "tests/platform/MetafileFixtures.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace lm::editor::test {
namespace {

// Red is the lowest byte here, so 0x0000FF is red and 0xFF0000 is blue. The order is top left, top
// right, bottom left, bottom right, and the sampling tests below rely on it.
constexpr gfx::Color kQuadrants[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

// A picture of four coloured quadrants.
gfx::Bitmap QuadrantPicture(int width, int height) {
    gfx::Bitmap b(width, height);
    // The row adds 0 or 2 and the column 0 or 1 to the index. In a 40 x 20 picture the pixel (25,
    // 12) lies in the lower and right halves, so it takes 2 + 1 = 3, the colour 0x00FFFF. With the
    // strict comparison the exact middle (20, 10) also belongs to the bottom right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, kQuadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    return b;
}

// Each channel is compared on its own, since one difference between whole colour values would let
// the highest byte swamp the others. 0x0000FF and 0x0000F0 differ by 15 in red: near with a
// tolerance of 24, not with 8.
bool Near(gfx::Color a, gfx::Color b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

// Colour at the centre of each quadrant of Bitmap.
void ExpectQuadrants(const gfx::Bitmap& b, const gfx::Bitmap& reference, int tolerance) {
    // The points are quarters of each bitmap's own size, so pictures of different sizes can be
    // compared: (1, 3) is pixel (10, 15) in a 40 x 20 picture and (100, 246) in a 400 x 328 one.
    // The centres stay clear of the borders, where scaling or JPEG mixes neighbouring colours.
    for (const auto& [fx, fy] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
        const gfx::Color got = b.Pixel(b.Width() * fx / 4, b.Height() * fy / 4);
        const gfx::Color want =
            reference.Pixel(reference.Width() * fx / 4, reference.Height() * fy / 4);
        EXPECT_TRUE(Near(got, want, tolerance)) << std::hex << got << " vs " << want;
    }
}

// The iterator pair gives the string its length, so zero bytes inside a picture file are kept.
std::string Bytes(const std::vector<std::uint8_t>& v) {
    return {v.begin(), v.end()};
}

// The members are built in this order and destroyed in reverse: the window goes first, while the
// fake and the folder with its picture files still exist. Keep the window last when adding
// members.
struct ImageWindow : ::testing::Test {
    QTemporaryDir dir;
    ui::FakeUi fake;
    ui::ScopedUi scoped{fake};
    TMain window;
    std::string bmpPath;

    // The picture is twice as wide as high and carries four different colours, so a test can tell
    // a lost ratio, a turn or a mixed-up corner. It must be on disk before AddFixed names it in a
    // record.
    void SetUp() override {
        bmpPath = dir.filePath("logo.bmp").toStdString();
        WriteFileAtomically(bmpPath, Bytes(gfx::WriteBmp(QuadrantPicture(40, 20))));
    }
    LayoutObject& Add(const std::string& record) {
        LayoutObject* o = CreateLayoutObject(window.document(), record);
        // The function returns a reference, so it cannot pass on a null object, and a fatal gtest
        // assertion cannot be used in a function that returns a value. The exception ends the test
        // at once as a failure.
        if (o == nullptr)
            throw std::logic_error("no object");
        return *o;
    }
    // The extra fields go straight before the dat key, so each must end with its own tab: "rat0\t"
    // gives "hei10.00", "rat0" and "dat" plus the path as separate fields. Without the tab the
    // path would become part of the extra value.
    LayoutObject& AddFixed(const std::string& extra = "") {
        return Add("typfim\tlft1.00\ttop1.00\twid20.00\thei10.00\t" + extra + "dat" + bmpPath);
    }
    // The position is cut to whole millimetres: 30 becomes "top30.00", and 1.5 would become
    // "top1.00".
    LayoutObject& AddPhoto(double top) {
        return Add("typpho\tlft1.00\ttop" + std::to_string(int(top)) +
                   ".00\twid12.00\thei16.00\tknd34\t");
    }
    // The value comes from the record the document makes of the object, so a test sees what a
    // setting has done to the layout and not just what the property page shows.
    std::string Saved(LayoutObject& o, const char* key) {
        return GetTabValue(key, window.document().ObjectRecord(o));
    }
    // Tells a key that is absent from one with an empty value. The tab in front ties the match to
    // the start of a field, so text inside a value does not count; a key in the very first field
    // is not found. The match is by prefix, so the key has to be given whole.
    bool SavedHas(LayoutObject& o, const char* key) {
        return window.document().ObjectRecord(o).find(std::string("\t") + key) != std::string::npos;
    }
    PropertyPageControls& C() { return window.propertyBar().Controls(); }
};

// Each of the three actions makes one undo step that covers both photos, so three undos lead back
// to the first state.
TEST_F(ImageWindow, PhotoKindDataAndPositionChangeEverySelectedPhotoAndUndoTogether) {
    LayoutObject& a = AddPhoto(1);
    LayoutObject& b = AddPhoto(30);
    window.selection().SelectObject(&a);
    window.selection().SelectObject(&b);

    window.miDbImagePhotoClick(window.miDbImageData);
    EXPECT_EQ(Saved(a, "knd"), "DB");
    EXPECT_EQ(Saved(b, "knd"), "DB");
    EXPECT_TRUE(window.Save1->isEnabled());
    window.imageSettings().ApplyPhotoPosition("LowerRight");
    EXPECT_EQ(Saved(a, "pos"), "LowerRight");
    EXPECT_EQ(Saved(b, "pos"), "LowerRight");
    window.imageSettings().ApplyPhotoData("C:\\Foton\\{Nr}.jpg");
    EXPECT_EQ(window.document().At(0).StoredValue("dat"), "C:\\Foton\\{Nr}.jpg");

    // The steps come back in reverse order. From here on the photos are looked up by index instead
    // of through a and b, so the checks hold even if an undo puts new objects in place of the old
    // ones.
    window.PerformUndo(); // data
    window.PerformUndo(); // position
    EXPECT_FALSE(SavedHas(window.document().At(0), "pos"));
    window.PerformUndo(); // kind
    EXPECT_EQ(Saved(window.document().At(0), "knd"), "34");
    EXPECT_EQ(Saved(window.document().At(1), "knd"), "34");
}

TEST_F(ImageWindow, APhotoGivenANewKindShowsItsNewPictureWithItsEffect) {
    LayoutObject& photo =
        Add("typpho\tlft1.00\ttop1.00\twid12.00\thei16.00\tknd34\tImFx=Grayscale\t");
    window.selection().SelectObject(&photo);
    auto isGrey = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() != c.green() || c.green() != c.blue())
                    return false;
            }
        return true;
    };
    // The placeholder itself must have colours. If it were grey already, the check after the
    // change would pass even with the effect left out.
    ASSERT_FALSE(isGrey(window.document().Placeholders().ImDb.Image()));
    window.miDbImagePhotoClick(window.miDbImageData);
    const auto* picture = photo.ControlAs<ui::ImageControl>();
    EXPECT_TRUE(isGrey(picture->Bitmap().Image()));
    // The untreated copy is kept beside the shown picture once an effect is drawn, so finding it
    // shows that the grey comes from the effect being worked out for the new picture.
    EXPECT_NE(picture->FindOwnedImage(UntreatedCopyHint), nullptr);
}

TEST_F(ImageWindow, AnImageFromDataOffersItsPathBoxesAtOnce) {
    LayoutObject& photo = AddPhoto(1);
    window.selection().SelectObject(&photo);
    // A photo of kind 34 has a ratio button but no path to edit, and an image from data is the
    // other way round. The photo is not selected again after the change, so the handler itself has
    // to refresh the page.
    EXPECT_FALSE(C().btPhotoData->isEnabled());
    EXPECT_TRUE(C().btRatio->isEnabled());
    window.miDbImagePhotoClick(window.miDbImageData);
    EXPECT_TRUE(C().btPhotoData->isEnabled());
    EXPECT_TRUE(C().laPhotoData->isEnabled());
    EXPECT_FALSE(C().btRatio->isEnabled());
}

TEST_F(ImageWindow, APhotoKindChangesThePhotosOfAMixedSelectionOnly) {
    LayoutObject& photo = AddPhoto(1);
    LayoutObject& fixed = AddFixed();
    window.selection().SelectObject(&photo);
    window.selection().SelectObject(&fixed);
    const std::string before = window.document().ObjectRecord(fixed);
    window.miDbImagePhotoClick(window.miDbImageData);
    EXPECT_EQ(Saved(photo, "knd"), "DB");
    // The fixed image is selected too, but its record has to stay the same to the last character.
    // The width of 40 shows that the control still holds the picture of its file and no
    // placeholder.
    EXPECT_EQ(window.document().ObjectRecord(fixed), before);
    EXPECT_EQ(fixed.ControlAs<ui::ImageControl>()->PictureWidth(), 40);
}

// The current object decides the new value and every selected image takes that same value, so the
// images cannot end up with opposite ratios. One undo takes both back.
TEST_F(ImageWindow, RatioOfEverySelectedImageAndItsUndo) {
    LayoutObject& a = AddFixed("rat0\t");
    LayoutObject& b = AddFixed("rat0\t");
    window.selection().SelectObject(&a);
    window.selection().SelectObject(&b);
    window.btRatioClick(); // current has rat 0: keep the ratio
    EXPECT_TRUE(C().btRatio->isChecked());
    EXPECT_EQ(Saved(a, "rat"), "1");
    EXPECT_EQ(Saved(b, "rat"), "1");
    EXPECT_EQ(a.Control().Width(), 2 * a.Control().Height()); // the picture is 40 x 20
    window.PerformUndo();
    EXPECT_EQ(Saved(window.document().At(0), "rat"), "0");
    EXPECT_EQ(Saved(window.document().At(1), "rat"), "0");
}

TEST_F(ImageWindow, TheRatioTouchesOnlyTheImagesOfAMixedSelection) {
    LayoutObject& picture = AddFixed("rat0\t");
    LayoutObject& shape =
        Add("typshp\tlft1.00\ttop30.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
    LayoutObject& barcode = Add("typbam\tlft1.00\ttop45.00\twid50.00\thei10.00\tbtpCode39\t"
                                "ang0\ttdt123\tchk0\tdat123\t");
    const std::string shapeBefore = window.document().ObjectRecord(shape);
    const std::string barcodeBefore = window.document().ObjectRecord(barcode);
    for (LayoutObject* o : {&picture, &shape, &barcode})
        window.selection().SelectObject(o);
    // The object selected first stays current as more are added, so the picture has to head the
    // list above. The button goes by the current object; with the shape or the barcode in that
    // place the click would test something else.
    ASSERT_EQ(window.selection().CurrentObject(), &picture);
    window.btRatioClick();
    EXPECT_EQ(Saved(picture, "rat"), "1");
    EXPECT_EQ(window.document().ObjectRecord(shape), shapeBefore);
    EXPECT_EQ(window.document().ObjectRecord(barcode), barcodeBefore);

    // The barcode's picture sets no ratio: a new width keeps its height.
    window.selection().ClearSelection();
    window.selection().SelectObject(&barcode);
    const int height = barcode.Control().Height();
    // The barcode is 50 x 10 mm. Had its picture's proportions been kept, a width of 60 would have
    // given a height of 60 * 10 / 50 = 12; both the record and the control must still hold the old
    // height.
    lm::test::TypeInto(window.eWidth, "60");
    EXPECT_EQ(Saved(barcode, "wid"), "60.00");
    EXPECT_EQ(Saved(barcode, "hei"), "10.00");
    EXPECT_EQ(barcode.Control().Height(), height);
}

TEST_F(ImageWindow, TheRatioButtonDoesNothingWithoutACurrentObjectOrWhileThePageIsFilled) {
    struct Case {
        const char* what;
        bool selected;
        bool filling;
    };
    const Case cases[] = {{"nothing selected", false, false}, {"page being filled", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutObject& picture = AddFixed("rat0\t");
        const std::string before = window.document().ObjectRecord(picture);
        // Clearing the mark after the picture was added means that a modified document at the end
        // of the round can no longer be blamed on the adding.
        window.document().SetModified(false); // as after a save
        window.selection().ClearSelection();
        if (c.selected)
            window.selection().SelectObject(&picture);
        {
            // The optional makes the guard only in the second case, and the inner block ends it
            // right after the click, so the page is no longer being filled when the checks run.
            std::optional<PropertyBar::Updating> filling;
            if (c.filling)
                filling.emplace(window.propertyBar());
            window.btRatioClick();
        }
        EXPECT_EQ(window.document().ObjectRecord(picture), before);
        EXPECT_FALSE(C().btRatio->isChecked());
        EXPECT_FALSE(window.history().CanUndo());
        EXPECT_FALSE(window.document().Modified());
    }
}

TEST_F(ImageWindow, EveryPictureSettingCountsAsAChangeOfTheLayout) {
    struct Case {
        const char* what;
        std::function<void(TMain&)> change;
    };
    // An ASSERT inside one of these functions leaves only that function, not the test; the loop
    // then still checks the modified mark and goes on with the next setting.
    const Case cases[] = {
        {"opacity", [](TMain& w) { ASSERT_TRUE(w.imageSettings().ApplyOpacity(40)); }},
        {"ratio", [](TMain& w) { w.imageSettings().ApplyRatio(true); }},
        {"tolerance", [](TMain& w) { ASSERT_TRUE(w.imageSettings().SetTolerance(12)); }},
        {"photo kind", [](TMain& w) { w.miDbImagePhotoClick(w.miDbImageData); }},
        {"photo data", [](TMain& w) { w.imageSettings().ApplyPhotoData("C:\\Foton\\{Nr}.jpg"); }},
        {"photo position", [](TMain& w) { w.imageSettings().ApplyPhotoPosition("LowerRight"); }},
    };
    // The start values make room for the changes: with rat0 setting the ratio to true changes
    // something, and trp7 gives the picture a transparent colour before its tolerance is set. The
    // photo is selected as well, because the last three settings belong to photos.
    LayoutObject& fixed = AddFixed("rat0\ttrp7\t");
    LayoutObject& photo = AddPhoto(20);
    window.selection().SelectObject(&fixed);
    window.selection().SelectObject(&photo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.document().SetModified(false); // as after a save
        c.change(window);
        EXPECT_TRUE(window.document().Modified());
    }
}

TEST_F(ImageWindow, TransparencyToleranceEdgeOpacityAndEffectReachTheRecord) {
    LayoutObject& a = AddFixed();
    window.selection().SelectObject(&a);
    // A sample is stored by its position and not as a colour: position 7 is written as "7", while
    // a palette colour is written as six hex digits.
    ASSERT_TRUE(SelectColorComboSample(*C().cbTransparentColor, 7));
    window.cbTransparentColorChange(C().cbTransparentColor);
    EXPECT_EQ(Saved(a, "trp"), "7");
    EXPECT_TRUE(C().btTransparentMagic->isEnabled());

    // The steps build on each other. The edge button is enabled only once there is a transparent
    // colour; the click then writes tpf with the feather 0, and the tolerance follows as a field
    // of its own.
    window.btTransparentMagicClick();
    EXPECT_EQ(Saved(a, "tpf"), "0");
    EXPECT_TRUE(window.imageSettings().SetTolerance(12));
    EXPECT_EQ(Saved(a, "tpt"), "12");

    // ApplyOpacity takes no argument and reads the value from the button's tag, so the tag has to
    // be set first.
    SetButtonTag(window.btOpacity, 40);
    window.ApplyOpacity();
    EXPECT_EQ(Saved(a, "opa"), "40");

    // The menu item passed in decides the effect, not the name of the handler, which also serves
    // None and Lines. The key includes its equals sign, which keeps it apart from keys such as
    // "ImFxLineThreshold=".
    window.miImFxNoneClick(window.miImFxGrayscale);
    EXPECT_EQ(Saved(a, "ImFx="), "Grayscale");
    EXPECT_EQ(ButtonImageIndex(C().btImageFX), kEffectGrayscaleImage);

    // Only the last action, the effect, is taken back. The opacity of 40 set just before must
    // survive, which shows that the two are separate steps.
    window.PerformUndo();
    EXPECT_FALSE(SavedHas(window.document().At(0), "ImFx="));
    EXPECT_EQ(Saved(window.document().At(0), "opa"), "40");
}

TEST_F(ImageWindow, OpacityServesTextsAndShapes) {
    LayoutObject& s =
        Add("typshp\tlft1.00\ttop1.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
    window.selection().SelectObject(&s);
    SetButtonTag(window.btOpacity, 55);
    window.ApplyOpacity();
    EXPECT_EQ(Saved(s, "opa"), "55");
    EXPECT_EQ(s.ControlAs<TExShape>()->Opacity(), 55);

    LayoutObject& t = Add("typftx\tlft1.00\ttop20.00\twid20.00\thei5.00\tang0\tfnmArial\t"
                          "fsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatA\t");
    // Without this the shape would stay selected and take the text's opacity of 30 as well; the
    // last check of the test looks for exactly that.
    window.selection().ClearSelection();
    window.selection().SelectObject(&t);
    SetButtonTag(window.btOpacity, 30);
    window.ApplyOpacity();
    EXPECT_EQ(Saved(t, "opa"), "30");
    EXPECT_EQ(t.ControlAs<TjuRotateLabel>()->Opacity(), 30);
    EXPECT_EQ(s.ControlAs<TExShape>()->Opacity(), 55);
}

TEST_F(ImageWindow, TheTransparentColourBoxTakesNoColourAPaletteColourOrAChosenOne) {
    LayoutObject& a = AddFixed("trp7\t");
    window.selection().SelectObject(&a);
    const auto* picture = a.ControlAs<ui::ImageControl>();
    ASSERT_TRUE(picture->Transparent());
    ColorCombo& box = *C().cbTransparentColor;

    // No colour is saved by leaving the field out altogether, so the test looks for a missing key
    // and not for an empty value.
    box.setCurrentIndex(0); // "(Ingen)"
    window.cbTransparentColorChange(&box);
    EXPECT_FALSE(SavedHas(a, "trp"));
    EXPECT_FALSE(picture->Transparent());

    // The box works with red in the lowest byte, the record with red first, so 0x0000FF is written
    // as "FF0000".
    box.setCurrentIndex(ColorComboIndexOf(0x0000FF, box)); // the palette's red
    window.cbTransparentColorChange(&box);
    EXPECT_EQ(Saved(a, "trp"), "FF0000");
    EXPECT_TRUE(picture->Transparent());

    box.setCurrentIndex(box.count() - 1); // "Välj..."
    // Choosing the last entry opens the colour dialog inside the handler, so the answer must be
    // waiting. 0x123456 has red 56, green 34 and blue 12 and is therefore saved as "563412".
    fake.ExpectColor(0x123456, true);
    window.cbTransparentColorChange(&box);
    EXPECT_EQ(Saved(a, "trp"), "563412");
    EXPECT_TRUE(picture->Transparent());
    fake.Verify();
}

TEST_F(ImageWindow, TheEdgeFindingBoxesFollowTheChosenPicture) {
    LayoutObject& edged = AddFixed("trp7\ttpf2\t");
    LayoutObject& plain = AddFixed();
    struct Case {
        LayoutObject* picture;
        bool edges;
        int feather;
    };
    // The picture with edges comes both before and after the plain one. The second round shows
    // that its feather of 2 does not linger in the boxes, the third that the boxes are filled
    // again from the object.
    for (const Case c : {Case{&edged, true, 2}, Case{&plain, false, 0}, Case{&edged, true, 2}}) {
        window.selection().ClearSelection();
        window.selection().SelectObject(c.picture);
        EXPECT_EQ(C().btTransparentMagic->isEnabled(), c.edges); // no transparency, no edges
        if (c.edges) {
            EXPECT_TRUE(C().btTransparentMagic->isChecked());
        }
        EXPECT_EQ(C().udTransparentFeather->isEnabled(), c.edges);
        EXPECT_EQ(C().edTransparentFeather->isEnabled(), c.edges);
        EXPECT_EQ(C().udTransparentFeather->value(), c.feather);
        EXPECT_EQ(C().edTransparentFeather->text(), QString::number(c.feather));
    }
}

TEST_F(ImageWindow, APictureThatIsNoBitmapOrJpegDropsTheTransparency) {
    LayoutObject& a = AddFixed("trp7\ttpf2\ttpt12\t");
    window.selection().SelectObject(&a);
    const auto emf = gfx::testing::MakeEmf(2540, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48);
    const std::string file = dir.filePath("ny.emf").toStdString();
    WriteFileAtomically(file, std::string(emf.begin(), emf.end()));
    // Replacing the picture has to clear the settings as well as the drawing: the three fields
    // must be gone from the record, so that they are not saved with a vector picture, and the
    // colour box must be disabled.
    ASSERT_TRUE(window.imageSettings().ReplacePicture(file));
    const auto* picture = a.ControlAs<ui::ImageControl>();
    EXPECT_TRUE(picture->IsVector());
    EXPECT_FALSE(picture->Transparent());
    for (const char* key : {"trp", "tpf", "tpt"})
        EXPECT_FALSE(SavedHas(a, key)) << key;
    EXPECT_FALSE(C().cbTransparentColor->isEnabled());
}

TEST_F(ImageWindow, CancelledColourAndLineDialogsChangeNothing) {
    LayoutObject& a = AddFixed();
    window.selection().SelectObject(&a);
    const std::string before = window.document().ObjectRecord(a);
    ColorCombo& box = *C().cbTransparentColor;
    box.setCurrentIndex(box.count() - 1); // "Välj..."
    fake.ExpectColor(0x123456, false);
    window.cbTransparentColorChange(&box);
    EXPECT_EQ(window.document().ObjectRecord(a), before);
    EXPECT_EQ(box.currentIndex(), 0); // filled again from the object

    fake.ExpectModal([](QDialog&) { return QDialog::Rejected; });
    window.miImFxNoneClick(window.miImFxLines);
    EXPECT_EQ(window.document().ObjectRecord(a), before);
    // A cancelled line dialog leaves the record alone, yet the button already shows the line
    // effect. That is what the next step builds on: clicking the button opens the dialog for the
    // effect it shows, and accepting it writes "Line" with the threshold 127.
    EXPECT_EQ(ButtonImageIndex(C().btImageFX), kEffectLinesImage);
    EXPECT_FALSE(window.history().CanUndo());

    fake.ExpectModal([](QDialog&) { return QDialog::Accepted; });
    window.btImageFXClick();
    EXPECT_EQ(Saved(a, "ImFx="), "Line");
    EXPECT_EQ(Saved(a, "ImFxLineThreshold="), "127");
    // An empty name stands for a file dialog that was cancelled.
    fake.ExpectOpenFile("");
    window.btnOpenFileClick();
    fake.Verify();
}

TEST_F(ImageWindow, APictureFileReplacesThePictureAndAnUnreadableOneIsReported) {
    LayoutObject& a = AddFixed();
    window.selection().SelectObject(&a);
    // The new picture is 30 pixels wide and the old one 40, so the width alone tells which of them
    // the control holds, both after the replacement and after the failed one below.
    const std::string other = dir.filePath("other.jpg").toStdString();
    WriteFileAtomically(other, Bytes(gfx::EncodeJpeg(QuadrantPicture(30, 30), 90)));
    fake.ExpectOpenFile(other);
    window.btnOpenFileClick();
    EXPECT_EQ(a.StoredValue("fln"), other);
    EXPECT_EQ(Saved(a, "dat"), other);
    EXPECT_EQ(a.ControlAs<ui::ImageControl>()->PictureWidth(), 30);

    const std::string broken = dir.filePath("broken.bmp").toStdString();
    WriteFileAtomically(broken, "not a picture");
    // The failure must leave things as they were: ReplacePicture returns false, the record and the
    // shown picture stay, and the message names the file so that the user knows which one could
    // not be read.
    const std::string before = window.document().ObjectRecord(a);
    fake.ExpectMessageBox(std::nullopt, std::nullopt, std::nullopt, 1);
    EXPECT_FALSE(window.imageSettings().ReplacePicture(broken));
    EXPECT_EQ(window.document().ObjectRecord(a), before);
    EXPECT_EQ(a.ControlAs<ui::ImageControl>()->PictureWidth(), 30);
    ASSERT_FALSE(fake.shown().empty());
    EXPECT_NE(fake.shown().back().text.find("broken.bmp"), std::string::npos);
}

TEST_F(ImageWindow, BothPictureOpenDialogsOfferOnlyWhatTheEngineDraws) {
    LayoutObject& a = AddFixed();
    window.selection().SelectObject(&a);
    fake.ExpectOpenFile("");
    window.btnOpenFileClick();
    // The document asks for a picture through a hook of its own, apart from the button. Both ways
    // must use the same filter, or a file type refused by one could be chosen in the other.
    fake.ExpectOpenFile("");
    EXPECT_EQ(window.document().Hooks().choosePictureFile(), "");
    fake.Verify();
    ASSERT_EQ(fake.fileRequests().size(), 2u);
    for (const auto& request : fake.fileRequests()) {
        EXPECT_EQ(request.filter, kLogoPictureFilter);
        // find is case-sensitive, so both spellings have to be looked for.
        for (const char* unread : {"png", "gif", "PNG", "GIF"})
            EXPECT_EQ(request.filter.find(unread), std::string::npos) << unread;
    }
}

TEST_F(ImageWindow, ThePictureDialogsStartAtThePictureAndTheExportKeepsItsKind) {
    LayoutObject& a = AddFixed();
    window.selection().SelectObject(&a);
    fake.ExpectOpenFile("");
    window.btnOpenFileClick();
    fake.ExpectSaveFile("");
    window.miExportImageClick();
    fake.Verify();
    ASSERT_EQ(fake.fileRequests().size(), 2u);
    const ui::FileDialogRequest& open = fake.fileRequests()[0];
    // The open dialog gets the folder, with its closing slash, and the full path of the current
    // picture. The save dialog gets the bare file name, which leaves the choice of folder to the
    // user.
    EXPECT_EQ(open.initialDir, dir.path().toStdString() + "/");
    EXPECT_EQ(open.fileName, bmpPath);
    const ui::FileDialogRequest& save = fake.fileRequests()[1];
    EXPECT_EQ(save.fileName, "logo.bmp");
    EXPECT_EQ(save.defaultExt, "bmp"); // a name typed without extension is saved as a BMP
}

// The layout of one fixed image covering the card, saved by the editor and drawn by the
// renderer into a bitmap of the card's proportions.
gfx::Bitmap RenderedImageLayout(ImageWindow& f) {
    // rat0 lets the picture be stretched to 100 x 82 mm instead of keeping its 2:1 shape. The
    // bitmap below has four pixels to the millimetre, 400 x 328, so the quadrants fill it and can
    // be compared by quarters. The image has to be the document's first object, as it is fetched
    // by index.
    f.AddFixed("rat0\t");
    LayoutObject& o = f.window.document().At(0);
    f.window.document().SetGeometry(o, MmGeometry{0, 0, 100, 82});
    const std::string layout = f.dir.filePath("one.lma").toStdString();
    // These are EXPECT checks because the function returns a bitmap, and a fatal assertion needs a
    // void function.
    EXPECT_TRUE(f.window.SaveLayout(layout).ok);
    gfx::Bitmap rendered(400, 328);
    EXPECT_EQ(RenderLayoutFile(layout, rendered, kRenderModePrint), RenderResult::Drawn);
    return rendered;
}

TEST_F(ImageWindow, ExportedPictureDecodesAndMatchesTheRenderer) {
    const gfx::Bitmap rendered = RenderedImageLayout(*this);
    window.selection().SelectObject(&window.document().At(0));
    const std::string target = dir.filePath("exported.bmp").toStdString();
    fake.ExpectSaveFile(target);
    window.miExportImageClick();
    ASSERT_EQ(fake.fileRequests().back().fileName, "logo.bmp");
    const std::optional<std::string> bytes = ReadFileBytes(target);
    ASSERT_TRUE(bytes);
    const gfx::Bitmap exported =
        gfx::ReadBmp({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    EXPECT_EQ(exported.Width(), 40);
    ExpectQuadrants(rendered, exported, 8);

    // Onto itself: the file stays whole.
    EXPECT_FALSE(window.imageSettings().ExportImageTo(bmpPath));
    // The picture's own file is refused as a target. Comparing it with the earlier export also
    // shows that the export wrote the same bytes as the source holds.
    EXPECT_EQ(ReadFileBytes(bmpPath), ReadFileBytes(target));
}

TEST_F(ImageWindow, AnEmbeddedPictureIsExportedFromTheLayoutsOwnCopy) {
    const std::string picture = lm::test::SmallPictureBytes();
    const std::string layout = dir.filePath("packad.lmb").toStdString();
    WriteFileAtomically(
        layout,
        PackLayout(JoinLayoutLines({lm::test::kClipHeader, lm::test::kClipPicture}), {picture}));
    ASSERT_TRUE(window.OpenLayout(layout));
    ASSERT_EQ(window.document().Count(), 1);
    window.selection().SelectObject(&window.document().At(0));
    const std::string target = dir.filePath("utdrag.bmp").toStdString();
    fake.ExpectSaveFile(target);
    window.miExportImageClick();
    fake.Verify();
    EXPECT_EQ(fake.fileRequests().back().fileName, "pic.bmp");
    // The target is compared byte for byte with the picture that was packed, so a picture encoded
    // anew would fail here even if it looked the same.
    EXPECT_EQ(ReadFileBytes(target), std::optional<std::string>(picture));
}

// The picture file changed on disk after the picture was read: nothing is exported and the file
// chosen keeps what it held.
TEST_F(ImageWindow, APictureFileGoneEmptyOrNoFileExportsNothing) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
    };
    const Case cases[] = {
        {"removed", [](const std::string& file) { std::filesystem::remove(file); }},
        {"emptied", [](const std::string& file) { WriteFileAtomically(file, ""); }},
        {"a pipe", // opening it to read would wait for a writer
         [](const std::string& file) {
             // mkfifo fails when the name is taken, so the picture file has to go first.
             std::filesystem::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round needs a file of its own, bild1.bmp to bild3.bmp, because the case before has
        // removed, emptied or replaced its file.
        const std::string file = dir.filePath(QString("bild%1.bmp").arg(++n)).toStdString();
        WriteFileAtomically(file, Bytes(gfx::WriteBmp(QuadrantPicture(40, 20))));
        LayoutObject& o = Add("typfim\tlft1.00\ttop1.00\twid20.00\thei10.00\tdat" + file);
        ASSERT_EQ(o.ControlAs<ui::ImageControl>()->PictureWidth(), 40);
        c.change(file);
        window.selection().ClearSelection();
        window.selection().SelectObject(&o);
        const std::string target = dir.filePath("utdrag.bmp").toStdString();
        // The target already has content, so a target emptied or deleted before the source was
        // checked would show up as a lost "old".
        WriteFileAtomically(target, "old");
        fake.ExpectSaveFile(target);
        window.miExportImageClick();
        fake.Verify();
        EXPECT_EQ(ReadFileBytes(target), std::optional<std::string>("old"));
        EXPECT_FALSE(window.imageSettings().ExportImageTo(target));
    }
}

TEST_F(ImageWindow, AnExportThatCannotBeWrittenFailsAndLeavesNoFile) {
    LayoutObject& a = AddFixed();
    window.selection().SelectObject(&a);
    // The folder does not exist, and the export must not create it: the last of these checks looks
    // for the folder and not just for the file.
    const QString missing = dir.filePath("saknas/utdrag.bmp");
    EXPECT_FALSE(window.imageSettings().ExportImageTo(missing.toStdString()));
    ui::ImageControl background;
    background.SetBitmap(QuadrantPicture(40, 20));
    EXPECT_FALSE(window.imageSettings().ExportBackgroundTo(background, missing.toStdString()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("saknas")));

    fake.ExpectSaveFile(""); // cancelled
    EXPECT_FALSE(window.imageSettings().ExportBackground(background, "kort.bmp"));
    fake.Verify();
}

TEST_F(ImageWindow, WithoutACurrentPictureTheExportAsksForNoFile) {
    window.miExportImageClick(); // the strict fake fails on any dialog
    LayoutObject& shape =
        Add("typshp\tlft1.00\ttop30.00\twid20.00\thei10.00\tbcl-1\tpcl0\tpsz0.25\tknd0\t");
    window.selection().SelectObject(&shape);
    window.miExportImageClick();
    EXPECT_FALSE(window.imageSettings().ExportImageTo(dir.filePath("x.bmp").toStdString()));
    EXPECT_TRUE(fake.fileRequests().empty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.bmp")));
}

TEST_F(ImageWindow, ThePathButtonOfAnImageFromDataEditsItsPathInTheDialog) {
    // The path has a folder part and a name pattern, and the dialog edits just the folder.
    // Accepting "D:\\Foto\\" joins it with the untouched "{Nr}.jpg".
    LayoutObject& photo =
        Add("typpho\tlft1.00\ttop1.00\twid12.00\thei16.00\tkndDB\tdatC:\\Bilder\\{Nr}.jpg\t");
    window.selection().SelectObject(&photo);
    window.selection().SetCurrentObject(&photo);
    QTextEdit* data = C().rePhotoData;
    ASSERT_EQ(QStringToAnsi(data->toPlainText()), "C:\\Bilder\\{Nr}.jpg");
    for (const bool accepted : {false, true}) {
        fake.ExpectModal([accepted](QDialog& dialog) {
            // The cast to a reference throws if some other dialog was opened, so the test cannot
            // pass on the wrong form.
            auto& form = dynamic_cast<TdlgDataImageLocation&>(dialog);
            EXPECT_EQ(QStringToAnsi(form.edDir->text()), "C:\\Bilder\\");
            form.edDir->setText("D:\\Foto\\");
            return accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        C().btPhotoData->click();
        fake.Verify();
        const char* expected = accepted ? "D:\\Foto\\{Nr}.jpg" : "C:\\Bilder\\{Nr}.jpg";
        EXPECT_EQ(QStringToAnsi(data->toPlainText()), expected);
        EXPECT_EQ(photo.StoredValue("dat"), expected);
    }
}

TEST_F(ImageWindow, TheBackgroundMenuExportsTheCardsBackgroundUnderItsName) {
    window.ShowCardArea();
    window.document().Background().picture = QuadrantPicture(40, 20);
    window.document().Header().FBackgroundName = "C:\\Bilder\\kort.bmp";
    // The picture and the name are set directly in the document, so the shown background has to be
    // brought up to date before it is exported.
    window.layoutProperties().ShowBackground();
    window.pmBgPopup();
    ASSERT_TRUE(window.miExportBackground->isEnabled());
    const std::string target = dir.filePath("bakgrund.bmp").toStdString();
    fake.ExpectSaveFile(target);
    window.miExportBackground->trigger();
    EXPECT_EQ(fake.fileRequests().back().fileName, "kort.bmp");
    EXPECT_EQ(fake.fileRequests().back().defaultExt, "bmp");
    const std::optional<std::string> bytes = ReadFileBytes(target);
    ASSERT_TRUE(bytes);
    const gfx::Bitmap exported =
        gfx::ReadBmp({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    // The size to expect is that of the background as shown, not the 40 x 20 of the source. The
    // colours can still be compared with the source, since the quadrants are sampled by quarters.
    const gfx::Bitmap& shown = window.layoutProperties().imBG().Bitmap();
    EXPECT_EQ(exported.Width(), shown.Width());
    EXPECT_EQ(exported.Height(), shown.Height());
    ExpectQuadrants(exported, QuadrantPicture(40, 20), 8);

    // The name alone decides whether the menu item is enabled: the picture is still in the
    // document here. The state is worked out when the menu pops up, hence the second call.
    window.document().Header().FBackgroundName.clear();
    window.pmBgPopup();
    EXPECT_FALSE(window.miExportBackground->isEnabled());
}

TEST_F(ImageWindow, ExportedBackgroundWritesBmpAndJpegThatMatchTheRenderer) {
    const gfx::Bitmap rendered = RenderedImageLayout(*this);
    ui::ImageControl background;
    background.SetBitmap(QuadrantPicture(40, 20));
    for (const char* name : {"bg.bmp", "bg.jpg"}) {
        const std::string target = dir.filePath(name).toStdString();
        fake.ExpectSaveFile(target);
        ASSERT_TRUE(window.imageSettings().ExportBackground(background, "C:\\Bilder\\kort.bmp"));
        // The suggested name is the last part of the background's stored path, even with Windows
        // separators, and does not depend on the file chosen. The ending of the chosen file
        // decides the format, which is why the loop decodes bg.jpg as JPEG and bg.bmp as BMP.
        EXPECT_EQ(fake.fileRequests().back().fileName, "kort.bmp");
        const std::optional<std::string> bytes = ReadFileBytes(target);
        ASSERT_TRUE(bytes);
        const std::span<const std::uint8_t> data{
            reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()};
        const gfx::Bitmap decoded =
            std::string(name).ends_with(".jpg") ? gfx::DecodeJpeg(data) : gfx::ReadBmp(data);
        EXPECT_EQ(decoded.Width(), 40);
        EXPECT_EQ(decoded.Height(), 20);
        // The tolerance is 24 instead of 8 because JPEG does not keep colours exactly.
        ExpectQuadrants(rendered, decoded, 24);
    }
    // Without a background name the export returns false. No dialog answer is queued, so it has to
    // do so before asking for a file.
    EXPECT_FALSE(window.imageSettings().ExportBackground(background, ""));
}

TEST_F(ImageWindow, ABackgroundIsExportedOnlyAsBitmapOrJpeg) {
    ui::ImageControl background;
    background.SetBitmap(QuadrantPicture(40, 20));
    // The last name has no ending at all. Called directly like this, the export adds none and
    // refuses the name, and no file may be left behind by the attempt.
    for (const char* name : {"bg.png", "bg.gif", "bg"}) {
        SCOPED_TRACE(name);
        const std::string target = dir.filePath(name).toStdString();
        EXPECT_FALSE(window.imageSettings().ExportBackgroundTo(background, target));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(target)));
    }
}

TEST_F(ImageWindow, BackgroundMenuOffersExportOnlyWithABackground) {
    window.pmBgPopup();
    EXPECT_FALSE(window.miExportBackground->isEnabled());
    window.document().Header().FBackgroundName = "kort.bmp";
    window.pmBgPopup();
    EXPECT_TRUE(window.miExportBackground->isEnabled());
}

TEST_F(ImageWindow, ARightClickOnTheCardBackgroundOpensTheBackgroundMenu) {
    window.ShowCardArea();
    const QPoint empty(window.pCard->width() / 2, window.pCard->height() / 2);
    // The clicks are meant for the bare card, so the middle must hold no control; otherwise that
    // control would be the one under the mouse.
    ASSERT_EQ(window.pCard->ControlAtPos(empty.x(), empty.y()), nullptr);
    QTest::mouseClick(window.pCard, Qt::RightButton, {}, empty);
    ASSERT_TRUE(window.pmBg->isVisible());
    EXPECT_FALSE(window.miExportBackground->isEnabled());
    EXPECT_EQ(window.pmBg->defaultAction(), window.Layoutegenskaper1);
    // Closing the menu between the clicks makes each visibility check speak for its own click and
    // not for a menu left open by the last one.
    window.pmBg->hide();

    window.document().Header().FBackgroundName = "kort.bmp";
    QTest::mouseClick(window.pCard, Qt::RightButton, {}, empty);
    ASSERT_TRUE(window.pmBg->isVisible());
    EXPECT_TRUE(window.miExportBackground->isEnabled());
    window.pmBg->hide();

    // A left click selects nothing and opens no menu.
    QTest::mouseClick(window.pCard, Qt::LeftButton, {}, empty);
    EXPECT_FALSE(window.pmBg->isVisible());
}

TEST_F(ImageWindow, AMetafileBackgroundIsExportedAsDrawnAtItsOwnSize) {
    const auto emf = gfx::testing::MakeEmf(2540, 1270, 96, 48, 0x0000FF, 0, 0, 96, 48);
    ui::ImageControl background;
    const auto picture = ReadMetafilePicture(std::string(emf.begin(), emf.end()));
    ASSERT_NE(picture, nullptr);
    background.SetVector(picture);
    const std::string target = dir.filePath("bg.bmp").toStdString();
    fake.ExpectSaveFile(target);
    ASSERT_TRUE(window.imageSettings().ExportBackground(background, "kort.emf"));
    EXPECT_EQ(fake.fileRequests().back().fileName, "kort.emf");
    const std::optional<std::string> bytes = ReadFileBytes(target);
    ASSERT_TRUE(bytes);
    const gfx::Bitmap saved =
        gfx::ReadBmp({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    // A vector picture has no pixels of its own to copy, so it is drawn into a bitmap of the
    // picture's stated width and height. The suggested name keeps the .emf ending; the file chosen
    // here makes it a BMP.
    EXPECT_EQ(saved.Width(), picture->Width());
    EXPECT_EQ(saved.Height(), picture->Height());
    EXPECT_TRUE(Near(saved.Pixel(saved.Width() / 2, saved.Height() / 2), 0x0000FF, 8));
}

TEST_F(ImageWindow, StartTimerDrawsTheEffectsOfEveryImageObject) {
    LayoutObject& a = AddFixed("ImFx=Grayscale\t");
    ASSERT_EQ(a.StoredValue("ImFx="), "Grayscale");
    // Creating the object only stores the effect. The start timer's handler draws it, and calling
    // it directly spares the test the wait.
    window.timStartTimer();
    const gfx::Bitmap& shown = a.ControlAs<ui::ImageControl>()->Bitmap();
    // This pixel is pure red in the file. In a grey one the three bytes are equal, so each of the
    // two upper bytes is compared with the lowest.
    const gfx::Color c = shown.Pixel(1, 1);
    EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF);
    EXPECT_EQ(c & 0xFF, (c >> 16) & 0xFF);
    EXPECT_NE(a.ControlAs<ui::ImageControl>()->FindOwnedImage(UntreatedCopyHint), nullptr);
}

TEST_F(ImageWindow, ChoosingAnEffectDrawsTheCurrentPictureAgainAtOnce) {
    LayoutObject& a = AddFixed();
    LayoutObject& other = AddFixed();
    window.selection().SelectObject(&a);
    const auto* picture = a.ControlAs<ui::ImageControl>();
    ExpectQuadrants(picture->Bitmap(), QuadrantPicture(40, 20), 8);

    window.miImFxNoneClick(window.miImFxGrayscale);
    for (const auto& [fx, fy] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
        const gfx::Bitmap& shown = picture->Bitmap();
        const gfx::Color c = shown.Pixel(shown.Width() * fx / 4, shown.Height() * fy / 4);
        EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF) << std::hex << c;
        EXPECT_EQ(c & 0xFF, (c >> 16) & 0xFF) << std::hex << c;
    }
    // The second picture comes from the same file but is not selected, so it must keep its
    // colours.
    ExpectQuadrants(other.ControlAs<ui::ImageControl>()->Bitmap(), QuadrantPicture(40, 20), 8);

    // A zoom draws the grey picture at its new size, still grey.
    window.ShowCardArea();
    window.N1001Click(window.N2001);
    {
        const gfx::Bitmap& shown = picture->Bitmap();
        const gfx::Color c = shown.Pixel(shown.Width() / 4, shown.Height() / 4);
        EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF) << std::hex << c;
        EXPECT_EQ(c & 0xFF, (c >> 16) & 0xFF) << std::hex << c;
    }

    // Grey cannot be turned back into colour, so the four quadrants can only return if the picture
    // is taken from a source that the effect has not touched.
    window.miImFxNoneClick(window.miImFxNone);
    ExpectQuadrants(picture->Bitmap(), QuadrantPicture(40, 20), 8);
}

// An effect changes what the card shows; the colours offered are the picture file's.
TEST_F(ImageWindow, TheColourSamplesOfAPictureWithAnEffectAreItsOwnColours) {
    LayoutObject& a = AddFixed("ImFx=Grayscale\t");
    const auto* picture = a.ControlAs<ui::ImageControl>();
    window.timStartTimer();
    ASSERT_NE(picture->FindOwnedImage(UntreatedCopyHint), nullptr);
    ASSERT_NE(PixelColorAtPosition(9, picture->Bitmap()), kQuadrants[1]); // shown grey
    // The positions lie as on a numeric keypad: 7 and 9 are the top corners, 1 and 3 the bottom
    // ones.
    const std::pair<int, gfx::Color> corners[] = {
        {7, kQuadrants[0]}, {9, kQuadrants[1]}, {1, kQuadrants[2]}, {3, kQuadrants[3]}};
    for (const auto& [position, colour] : corners)
        EXPECT_EQ(TransparentSampleColor(*picture, position), colour) << position;
}

// The frame is hidden while the picture is drawn again over what lies under it, then shown.
TEST_F(ImageWindow, ASelectedPictureDrawnAgainKeepsItsFrame) {
    LayoutObject& a = AddFixed("ImFx=Grayscale\t");
    window.selection().SelectObject(&a);
    const TExShapeAtt* frame = window.selection().FrameOfObject(&a);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->Visible());
    // The redraw is tried for one given object and then with null, which names no object and goes
    // by the selection. Both ways have to bring the frame back.
    window.RenderSelectedImageObjects(&a);
    EXPECT_TRUE(frame->Visible());
    window.RenderSelectedImageObjects(nullptr);
    EXPECT_TRUE(frame->Visible());
}

TEST_F(ImageWindow, TheTransparentColourBoxSamplesTheCurrentPicturesCorners) {
    LayoutObject& a = AddFixed("trp7\t");
    const auto* picture = a.ControlAs<ui::ImageControl>();
    window.timStartTimer(); // the transparency is drawn: the shown corner is not the picture's
    ASSERT_NE(picture->FindOwnedImage(UntreatedCopyHint), nullptr);
    const struct {
        int position;
        gfx::Color colour;
    } corners[] = {
        {7, kQuadrants[0]},  {9, kQuadrants[1]}, {1, kQuadrants[2]}, {3, kQuadrants[3]},
        {-1, kQuadrants[0]}, {0, kColorNone},    {10, kColorNone},
    };
    // Positions outside 1 to 9 have their own answers: -1 gives the top left corner like 7, while
    // 0 and 10 give no colour.
    for (const auto& c : corners) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(TransparentSampleColor(*picture, c.position), c.colour);
    }

    ColorCombo& box = *C().cbTransparentColor;
    EXPECT_EQ(box.toolTip(), QString::fromUtf8("Ange genomskinlig färg"));
    EXPECT_FALSE(box.NoneImage.isNull());
    ASSERT_TRUE(box.SampleColor);
    // The box asks for the current object each time it samples, so the same call gives nothing
    // before a picture is selected, a colour while one is current, and nothing again for the
    // shape.
    EXPECT_EQ(box.SampleColor(9), std::nullopt); // no current object
    window.selection().SelectObject(&a);
    EXPECT_EQ(box.SampleColor(9), std::optional<gfx::Color>(kQuadrants[1]));
    // Position 5 is the middle. In a 40 x 20 picture that is pixel (20, 10), which already belongs
    // to the bottom right quadrant, hence the fourth colour.
    EXPECT_EQ(box.SampleColor(5), std::optional<gfx::Color>(kQuadrants[3]));
    LayoutObject& shape = Add("typshp\tlft1.00\ttop30.00\twid20.00\thei10.00\tbcl-1\tpcl0\t");
    window.selection().ClearSelection();
    window.selection().SelectObject(&shape);
    EXPECT_EQ(box.SampleColor(9), std::nullopt);
}

// The darkest of the picture's pixels (by their green).
int Darkest(const gfx::Bitmap& b) {
    // The search starts at white, so a bitmap without pixels gives 255. One channel is enough for
    // barcodes, which are black on white.
    int darkest = 255;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            darkest = std::min(darkest, int((b.Pixel(x, y) >> 8) & 0xFF));
    return darkest;
}

// Stops at the first coloured pixel. A bitmap without pixels counts as grey, so a caller should
// check the size as well.
bool IsGray(const gfx::Bitmap& b) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const gfx::Color c = b.Pixel(x, y);
            if (gfx::RedOf(c) != gfx::GreenOf(c) || gfx::GreenOf(c) != gfx::BlueOf(c))
                return false;
        }
    return true;
}

// The effect is worked out again from the turned picture, not from the untreated copy kept
// before the turn: a picture drawn with its effect before the turn ends up as one turned first.
TEST_F(ImageWindow, APictureWithAnEffectKeepsItsTurnWhenTheEffectIsDrawnAgain) {
    struct Turn {
        const char* name;
        std::function<void(TMain&)> turn;
    } turns[] = {
        {"quarter turn", [](TMain& w) { w.spRot90LeftClick(90); }},
        {"angle 90", [](TMain& w) { w.Ang01Click(90); }},
        {"angle 270", [](TMain& w) { w.Ang01Click(270); }},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        // Each call adds a picture of its own, so the two results share nothing. The bitmap is
        // returned as a copy, which keeps the reference unchanged while the second picture is
        // drawn.
        const auto turned = [&](bool drawnBefore) {
            LayoutObject& picture = AddFixed("ImFx=GrayScale\t");
            window.selection().ClearSelection();
            window.selection().SelectObject(&picture);
            if (drawnBefore)
                window.RenderSelectedImageObjects(nullptr);
            t.turn(window);
            window.RenderSelectedImageObjects(nullptr);
            return picture.ControlAs<ui::ImageControl>()->Bitmap();
        };
        const gfx::Bitmap reference = turned(false);
        // The file is 40 x 20, so after a quarter turn the picture must be higher than wide.
        // Without this check and the one for grey, two pictures that were both left unturned or
        // uncoloured by the effect would compare equal.
        ASSERT_LT(reference.Width(), reference.Height());
        ASSERT_TRUE(IsGray(reference));
        EXPECT_EQ(turned(true).Image(), reference.Image());
    }
}

TEST_F(ImageWindow, ABarcodesOpacityIsDrawnAfterOpeningAsAfterAChange) {
    LayoutObject& bar = Add("typbam\tlft5.00\ttop5.00\twid50.00\thei10.00\tbtpCode39\tang0\t"
                            "tdt123\tchk0\topa30\tdat123\t");
    auto* image = bar.ControlAs<ui::ImageControl>();
    ASSERT_EQ(Darkest(image->Bitmap()), 0); // drawn as read, before the window shows
    window.timStartTimer();
    // A copy, not a reference: the control's bitmap is drawn again below and has to be compared
    // with this state.
    const gfx::Bitmap opened = image->Bitmap();
    // Black at 30 % over white gives about 255 * 0.7 = 178, well above 150, while the bars at full
    // strength are 0.
    EXPECT_GT(Darkest(opened), 150); // 30 % black over white

    window.selection().SelectObject(&bar);
    // Setting the same opacity again must start from the untreated barcode. Laid over the faded
    // one, 30 % of 30 % would leave bars of about 232, and the pictures would differ.
    ASSERT_TRUE(window.imageSettings().ApplyOpacity(30));
    EXPECT_EQ(image->Bitmap().Image(), opened.Image());

    // A new barcode picture at another size keeps the opacity.
    window.document().SetControlBounds(bar, image->Left(), image->Top(), 160, 30);
    RenderBarcode(bar);
    EXPECT_EQ(image->Bitmap().Width(), 160);
    EXPECT_GT(Darkest(image->Bitmap()), 150);
}

// An image settings whose selection shows no layout draws nothing, not even a layout's pictures.
TEST(ImageSettingsAlone, ASelectionOnNoLayoutDrawsNoPictureAgain) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("logo.bmp").toStdString();
    WriteFileAtomically(file, Bytes(gfx::WriteBmp(QuadrantPicture(40, 20))));
    LayoutDocument doc;
    LayoutObject* picture = CreateLayoutObject(
        doc, "typfim\tlft1.00\ttop1.00\twid20.00\thei10.00\tImFx=Grayscale\tdat" + file);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->ControlAs<ui::ImageControl>()->PictureWidth(), 40);
    // The bar is given pointers to these widgets, so they are declared before it and destroyed
    // after it. The page made with new belongs to the stacked widget, which deletes it.
    QStackedWidget notebook;
    notebook.addWidget(new QWidget);
    ui::GreyableCheckBox ckNotPrint;
    QLabel laOpacity;
    QToolButton btOpacity;
    PropertyBar bar(doc, &notebook, {&ckNotPrint, &laOpacity, &btOpacity});
    // The selection is never connected to the document, although the document holds a picture with
    // an effect waiting to be drawn.
    Selection selection;
    ImageSettings settings(selection, bar);
    settings.RenderAllImageObjects();
    settings.RenderSelectedImageObjects(nullptr);
    // An untreated copy would appear as soon as the effect was drawn, so its absence shows that
    // both calls left the picture alone. With no current picture the export returns false too.
    EXPECT_EQ(picture->ControlAs<ui::ImageControl>()->FindOwnedImage(UntreatedCopyHint), nullptr);
    EXPECT_FALSE(settings.ExportImageTo("unused.bmp"));
}

} // namespace
} // namespace lm::editor::test
