// Per-object image effects: record normalising, keypad sampling, transparency, gray and line
// effects, opacity against the controls underneath, and the untreated copy.
#include "engine/images/ImageEffects.h"
#include "engine/images/ImageEffectsParams.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/ui/GraphicContainer.h"

#include <gtest/gtest.h>

#include <memory>

namespace lm {
namespace {

using gfx::Bitmap;
using gfx::RgbColor;

// The sign goes in after the third character of an item that has none, so typ104 becomes typ=104.
// Items that already hold a sign, such as ImFx=Line, pass unchanged even with a longer key. A tab
// at the end is kept and does not produce an empty item with a sign.
TEST(ImageEffects, NormalizeInsertsTheEqualsSign) {
    EXPECT_EQ(NormalizePropertyString("typ104\ttrp5\tImFx=Line"), "typ=104\ttrp=5\tImFx=Line");
    EXPECT_EQ(NormalizePropertyString("hei40.00\t"), "hei=40.00\t");
    EXPECT_EQ(NormalizePropertyString(""), "");
    // Items shorter than a key get the sign at their end.
    EXPECT_EQ(NormalizePropertyString("ab\tx\ttyp\tImFx=Line"), "ab=\tx=\ttyp=\tImFx=Line");
}

TEST(ImageEffects, WhichRecordsAskForEffects) {
    // A key counts by its value, not by being present: trp=0, opa=0 and an empty ImFx ask for
    // nothing. Full opacity, opa=100, does count as an effect.
    struct Case {
        const char* params;
        bool effects;
    } cases[] = {
        {"opa=100", true}, {"trp=0", false},         {"trp=5", true}, {"opa=0;trp=0", false},
        {"ImFx=", false},  {"ImFx=GrayScale", true}, {"", false},     {"typ=104;hei=40", false}};
    for (const Case& k : cases)
        EXPECT_EQ(HasImageEffects(k.params), k.effects) << k.params;
}

TEST(ImageEffects, KeypadPositions) {
    // The positions follow a numeric keypad, with 7 at the top left and 3 at the bottom right. In
    // 11 x 7 the columns are 0, 5 and 10 and the rows 0, 3 and 6, so the outer positions fall on
    // the last pixel and not one beyond it.
    struct Case {
        int position, x, y;
    } cases[] = {{7, 0, 0},  {8, 5, 0}, {9, 10, 0}, {4, 0, 3}, {5, 5, 3},
                 {6, 10, 3}, {1, 0, 6}, {2, 5, 6},  {3, 10, 6}};
    for (const Case& k : cases) {
        const auto at = KeypadPixel(k.position, 11, 7);
        ASSERT_TRUE(at) << k.position;
        EXPECT_EQ(at->first, k.x) << k.position;
        EXPECT_EQ(at->second, k.y) << k.position;
    }
    // Numbers outside 1 to 9 give an empty result here, while PixelColorAtPosition reports the
    // same case with the value NoPositionColor.
    EXPECT_FALSE(KeypadPixel(10, 11, 7));
    EXPECT_FALSE(KeypadPixel(0, 11, 7));
    Bitmap b(3, 3);
    b.SetPixel(1, 1, 0x123456);
    EXPECT_EQ(PixelColorAtPosition(5, b), 0x123456u);
    EXPECT_EQ(PixelColorAtPosition(10, b), NoPositionColor);
}

TEST(ImageEffects, LineSpacingFromTheObjectHeight) {
    // The object height is in the record's own unit and the argument is the height in pixels: 160
    // / 40 = 4 pixels per unit, times a distance of 2, gives 8. The result is held to 1..255, so a
    // distance of 0 gives 1, and 160 * 40 = 6400 gives 255.
    ImageEffectParams p = ImageEffectParams::Read("hei=40;ImFxLineSpace=2");
    EXPECT_EQ(p.LineSpacingPixels(160), 8);
    p = ImageEffectParams::Read("hei=40;ImFxLineSpace=0");
    EXPECT_EQ(p.LineSpacingPixels(160), 1);
    p = ImageEffectParams::Read("hei=1;ImFxLineSpace=40");
    EXPECT_EQ(p.LineSpacingPixels(160), 255);
    // No height and no distance: no number of lines, so the widest spacing.
    p = ImageEffectParams::Read("hei=0;ImFxLineSpace=0");
    EXPECT_EQ(p.LineSpacingPixels(160), 255);
    // A line colour that is not hexadecimal falls back to black, and an opacity above 100 is cut
    // to 100. The text form of a colour starts with red while the stored value has red in its low
    // byte, hence FF0000 against 0x0000FF below.
    p = ImageEffectParams::Read("ImFxLineColor=zzzzzz;opa=250");
    EXPECT_EQ(p.LineColor, 0x000000u);
    EXPECT_EQ(p.Opacity, 100);
    EXPECT_EQ(ImageEffectParams::Read("ImFxLineColor=FF0000").LineColor, 0x0000FFu);
}

// An image control of 20 x 10 whose picture is white with a red centre.
struct ImageEffectsCard : ::testing::Test {
    ui::ImageControl img;
    void SetUp() override {
        img.SetBounds(0, 0, 20, 10);
        Bitmap b(20, 10);
        // (10, 5) is the pixel that keypad position 5 picks in a 20 x 10 picture. Its neighbour is
        // 5 away from it in each channel, so it tells whether a tolerance was applied.
        b.SetPixel(10, 5, RgbColor(255, 0, 0));
        b.SetPixel(11, 5, RgbColor(250, 5, 5));
        img.SetBitmap(b);
    }
};

TEST_F(ImageEffectsCard, KeypadFiveKeysOnTheMiddlePixel) {
    // The record is given without equals signs, so this also goes through the normalising. The
    // region starts on the red pixel and takes in the neighbour, which then holds the key colour
    // exactly.
    img.SetHint("typ104\ttrp5\ttpt10");
    EXPECT_TRUE(ApplyImageEffects(img, "", false));
    EXPECT_TRUE(img.Bitmap().Transparent);
    EXPECT_EQ(img.Bitmap().TransparentColor, RgbColor(255, 0, 0));
    EXPECT_EQ(img.Bitmap().Pixel(11, 5), RgbColor(255, 0, 0));
}

// A tolerance below 0 is no tolerance: the region of the keyed colour still grows and spreads.
TEST(ImageEffects, ANegativeToleranceKeysTheRegionAsZeroDoes) {
    const gfx::Color red = RgbColor(255, 0, 0);
    // Cut to a byte, -5 would be 251 and -300 would be 212, both very wide tolerances. Zero is the
    // reference the two must agree with.
    for (const char* tpt : {"0", "-5", "-300"}) {
        SCOPED_TRACE(tpt);
        ui::ImageControl img;
        img.SetBounds(0, 0, 20, 10);
        Bitmap b(20, 10);
        // The 5 x 5 square is centred on (10, 5), where position 5 starts the region. With one
        // pixel of spread it reaches columns 7 and 13, but not (7, 2), which touches the square
        // only at a corner.
        for (int y = 3; y <= 7; ++y)
            for (int x = 8; x <= 12; ++x)
                b.SetPixel(x, y, red);
        img.SetBitmap(b);
        img.SetHint(AnsiString("typ104\ttrp5\ttpf1\ttpt") + tpt);
        EXPECT_TRUE(ApplyImageEffects(img, "", false));
        EXPECT_TRUE(img.Bitmap().Transparent);
        EXPECT_EQ(img.Bitmap().TransparentColor, red);
        EXPECT_EQ(img.Bitmap().Pixel(7, 5), red); // one pixel of spread around the region
        EXPECT_EQ(img.Bitmap().Pixel(13, 3), red);
        EXPECT_EQ(img.Bitmap().Pixel(6, 5), gfx::kWhite);
        EXPECT_EQ(img.Bitmap().Pixel(7, 2), gfx::kWhite);
    }
}

// The line effect's threshold is held to 0..255: a larger one is 255, a negative one 0.
TEST(ImageEffects, ALineThresholdOutsideItsRangeActsAsItsNearestEnd) {
    // The gray of 128 lies between the two ends of the threshold, so 255 thickens the lines and 0
    // does not. The spacing is 30 / 10 * 2 = 6 rows. The picture is returned as a copy, since the
    // control ends with the call.
    const auto lines = [](const char* threshold) {
        ui::ImageControl img;
        img.SetBounds(0, 0, 20, 30);
        Bitmap b(20, 30);
        b.Fill(RgbColor(128, 128, 128));
        img.SetBitmap(b);
        img.SetHint(AnsiString("typ104\thei10.00\tImFx=Line\tImFxLineSpace=2\tImFxLineThreshold=") +
                    threshold);
        ApplyImageEffects(img, "", false);
        return img.Bitmap().Image();
    };
    // If both ends gave the same picture, the comparisons below would prove nothing, so this is
    // checked first.
    ASSERT_FALSE(lines("255") == lines("0"));
    // Values cut to a byte would change sides: 256 would become 0 and 300 would become 44, both
    // below the gray of 128, and -5 would become 251, above it.
    const struct Case {
        const char* threshold;
        const char* same;
    } cases[] = {{"300", "255"}, {"1000", "255"}, {"256", "255"}, {"-5", "0"}, {"-300", "0"}};
    for (const Case& c : cases)
        EXPECT_TRUE(lines(c.threshold) == lines(c.same)) << c.threshold;
}

TEST_F(ImageEffectsCard, NoKeypadPositionLeavesThePicture) {
    // Two digits are read as a keypad position, not as a colour, and 10 lies outside 1 to 9.
    img.SetHint("trp10");
    EXPECT_FALSE(ApplyImageEffects(img, "", false));
    EXPECT_EQ(img.Bitmap().Pixel(11, 5), RgbColor(250, 5, 5));
    EXPECT_FALSE(img.Bitmap().Transparent);
}

TEST_F(ImageEffectsCard, HexColourTreatsTheWholePicture) {
    // Six hexadecimal digits name the colour directly, so there is no start pixel and no region.
    // The red centre has white neighbours and would be covered if the spread of 3 were applied.
    img.SetHint("trpFFFFFF\ttpt10\ttpf3");
    img.Bitmap().SetPixel(0, 0, RgbColor(250, 250, 250));
    EXPECT_TRUE(ApplyImageEffects(img, "", false));
    EXPECT_EQ(img.Bitmap().Pixel(0, 0), gfx::kWhite);
    EXPECT_EQ(img.Bitmap().TransparentColor, gfx::kWhite);
    EXPECT_EQ(img.Bitmap().Pixel(10, 5), RgbColor(255, 0, 0)); // no spread in whole mode
}

TEST_F(ImageEffectsCard, AnInvalidColourIsNoTransparency) {
    // Unlike the line colour, which falls back to black, a key colour that cannot be read switches
    // the transparency off.
    img.SetHint("trpXYZ123");
    EXPECT_FALSE(ApplyImageEffects(img, "", false));
    EXPECT_FALSE(img.Bitmap().Transparent);
    EXPECT_EQ(img.Bitmap().Pixel(0, 0), gfx::kWhite);
}

TEST_F(ImageEffectsCard, GrayScaleEffect) {
    EXPECT_FALSE(ApplyImageEffects(img, "ImFx=grayscale", false)); // the Hint asks for none
    EXPECT_EQ(img.Bitmap().Pixel(10, 5), RgbColor(255, 0, 0));
    img.SetHint("ImFx=GrayScale");
    // The result is false although the picture did turn gray, so it must not be read as "nothing
    // was changed". The effect name is accepted in lower case.
    EXPECT_FALSE(ApplyImageEffects(img, "ImFx=grayscale", false));
    EXPECT_EQ(img.Bitmap().Pixel(10, 5), RgbColor(76, 76, 76));
}

TEST_F(ImageEffectsCard, UntreatedCopyIsKeptAndRestored) {
    img.SetHint("ImFx=GrayScale");
    ApplyImageEffects(img, "", true);
    ASSERT_NE(img.FindOwnedImage("IMCASH"), nullptr);
    EXPECT_EQ(img.Bitmap().Pixel(10, 5), RgbColor(76, 76, 76));
    // The record passed in takes the place of the one in the Hint, but the Hint has to ask for
    // effects before either is used. A height of 10 units on 10 pixels with distance 1 makes every
    // row a line row.
    ApplyImageEffects(img, "ImFx=Line;hei=10;ImFxLineSpace=1", true); // recomputed from the copy
    EXPECT_NE(img.Bitmap().Pixel(10, 5), RgbColor(76, 76, 76));
    EXPECT_FALSE(ApplyImageEffects(img, "trp=0", true)); // no effects: the original comes back
    // The copy is gone once the original is back. Its name is found in either spelling of upper
    // and lower case. DropImageCache below still returns true when there is no copy left to drop.
    EXPECT_EQ(img.FindOwnedImage("imCash"), nullptr);
    EXPECT_EQ(img.Bitmap().Pixel(10, 5), RgbColor(255, 0, 0));
    EXPECT_TRUE(DropImageCache(img, true));
}

// A control without area gets no effect: its picture stays as it was.
TEST(ImageEffects, AControlWithoutAreaKeepsItsPicture) {
    struct Case {
        int width, height;
    } const sizes[] = {{0, 10}, {20, 0}, {0, 0}, {-3, 10}, {20, -3}};
    Bitmap picture(20, 10);
    picture.SetPixel(10, 5, RgbColor(255, 0, 0));
    for (const Case& c : sizes) {
        // The hints cover a gray effect, a colour key and a keypad key with opacity, each with and
        // without the kept copy. The picture itself has an area, so it is the size of the control
        // that stops them.
        for (const char* hint : {"ImFx=GrayScale", "trpFFFFFF", "trp5\topa50"}) {
            for (const bool useCache : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << c.width << "x" << c.height << " " << hint << " " << useCache);
                ui::ImageControl img;
                img.SetBounds(0, 0, c.width, c.height);
                img.SetBitmap(picture);
                img.SetHint(hint);
                EXPECT_FALSE(ApplyImageEffects(img, "", useCache));
                EXPECT_EQ(img.Bitmap().Width(), 20);
                EXPECT_EQ(img.Bitmap().Height(), 10);
                EXPECT_EQ(img.Bitmap().Pixel(10, 5), RgbColor(255, 0, 0));
                EXPECT_FALSE(img.Bitmap().Transparent);
            }
        }
    }
}

// A later effect starts again from the untreated picture, not from the treated one.
TEST_F(ImageEffectsCard, ALaterEffectStartsFromTheUntreatedPicture) {
    img.SetHint("ImFx=GrayScale");
    ApplyImageEffects(img, "", true);
    ASSERT_EQ(img.Bitmap().Pixel(10, 5), RgbColor(76, 76, 76));
    // Red cannot be recovered from the gray 76, so a red pixel here can only come from the kept
    // copy. The key also shows that the gray effect of the Hint is not added to the record passed
    // in.
    EXPECT_TRUE(ApplyImageEffects(img, "trp=FFFFFF", true));
    EXPECT_EQ(img.Bitmap().Pixel(10, 5), RgbColor(255, 0, 0));
    EXPECT_TRUE(img.Bitmap().Transparent);
}

// A red vector picture of 20 x 10.
class RedVector : public ui::VectorPicture {
public:
    int Width() const override { return 20; }
    int Height() const override { return 10; }
    bool Draw(gfx::Canvas& c, const gfx::Rect& dest) const override {
        c.Brush().SetColor(RgbColor(255, 0, 0));
        c.FillRect(dest);
        return true;
    }
};

// The untreated copy of a vector picture is that picture, and comes back as it.
TEST(ImageEffects, TheUntreatedCopyOfAVectorPictureGivesItBack) {
    ui::ImageControl img;
    img.SetBounds(0, 0, 20, 10);
    const auto picture = std::make_shared<RedVector>();
    img.SetVector(picture);
    img.SetHint("ImFx=GrayScale");
    // Gray needs pixels, so the control switches from the vector picture to a bitmap. The copy
    // keeps the vector object itself, which the comparison of pointers at the end confirms.
    ApplyImageEffects(img, "", true);
    ASSERT_FALSE(img.IsVector());
    EXPECT_EQ(img.Bitmap().Pixel(5, 5), RgbColor(76, 76, 76));
    EXPECT_TRUE(DropImageCache(img, true));
    ASSERT_TRUE(img.IsVector());
    EXPECT_EQ(img.Vector(), picture);
}

// A black picture stretched over the whole of a 40 x 40 card.
ui::ImageControl* AddBlackPictureOver(ui::GraphicContainer& card) {
    card.resize(40, 40);
    // The card takes over the control, so the returned pointer is good only while the card exists.
    // Controls added afterwards lie above this one.
    auto* under = card.Add(std::make_unique<ui::ImageControl>());
    under->SetBounds(0, 0, 40, 40);
    under->SetStretch(true);
    Bitmap black(1, 1);
    black.Fill(0);
    under->SetBitmap(black);
    return under;
}

TEST(ImageEffectsOpacity, BlendsWithTheControlsUnderneath) {
    ui::GraphicContainer card;
    AddBlackPictureOver(card);
    auto* img = card.Add(std::make_unique<ui::ImageControl>());
    img->SetBounds(10, 10, 10, 10);
    img->SetBitmap(Bitmap(10, 10)); // white
    img->SetHint("opa50");

    Bitmap below;
    // The result has the size of the control, and its (0, 0) is the control's corner, here (10,
    // 10) on the card.
    ASSERT_TRUE(RenderObjectsUnder(*img, below));
    EXPECT_EQ(below.Width(), 10);
    EXPECT_EQ(below.Pixel(5, 5), gfx::kBlack);

    ApplyImageEffects(*img, "", false);
    EXPECT_EQ(gfx::RedOf(img->Bitmap().Pixel(5, 5)), 127); // black back with alpha 128

    CacheBackgroundUnder(*img);
    ASSERT_NE(BackgroundCache(), nullptr);
    // The kept background is shared by later calls and is preferred to what lies underneath. A
    // test that left one behind would change the blending in the tests after it.
    FreeBackgroundCache();
    EXPECT_EQ(BackgroundCache(), nullptr);
}

// With a background kept beforehand the picture is blended with it, not with what lies under
// it now.
TEST(ImageEffectsOpacity, AKeptBackgroundIsWhatThePictureIsBlendedWith) {
    ui::GraphicContainer card;
    ui::ImageControl* under = AddBlackPictureOver(card);
    auto* img = card.Add(std::make_unique<ui::ImageControl>());
    img->SetBounds(10, 10, 10, 10);
    img->SetBitmap(Bitmap(10, 10)); // white
    img->SetHint("opa50");
    CacheBackgroundUnder(*img);
    ASSERT_NE(BackgroundCache(), nullptr);
    // With the black picture hidden, a fresh look underneath would find white, and white on white
    // would give 255 instead of 127.
    under->SetVisible(false);
    ApplyImageEffects(*img, "", false);
    FreeBackgroundCache();
    EXPECT_EQ(gfx::RedOf(img->Bitmap().Pixel(5, 5)), 127); // the kept black, not white
}

// The keyed-out colour shows what lies underneath whole; the rest is blended with it.
TEST(ImageEffectsOpacity, KeyedOutPixelsShowWhatLiesUnderneath) {
    ui::GraphicContainer card;
    AddBlackPictureOver(card);
    auto* img = card.Add(std::make_unique<ui::ImageControl>());
    img->SetBounds(10, 10, 4, 4);
    Bitmap pic(4, 4); // white with a red key
    pic.SetPixel(0, 0, RgbColor(255, 0, 0));
    img->SetBitmap(pic);
    img->SetHint("trpFF0000\topa50");
    EXPECT_TRUE(ApplyImageEffects(*img, "", false));
    // If the key colour were blended like the rest, half red over black would remain here instead
    // of pure black.
    EXPECT_EQ(img->Bitmap().Pixel(0, 0), gfx::kBlack);
    EXPECT_EQ(gfx::RedOf(img->Bitmap().Pixel(2, 2)), 127);
}

// A picture that is not stretched lies underneath at its own size, from its control's corner.
TEST(ImageEffectsOpacity, APictureAtItsOwnSizeIsPartOfWhatLiesUnderneath) {
    ui::GraphicContainer card;
    card.resize(40, 40);
    auto* under = card.Add(std::make_unique<ui::ImageControl>());
    // The control reaches from 5 to 34 on the card, but its 10 x 10 picture covers only 5 to 14.
    under->SetBounds(5, 5, 30, 30);
    Bitmap black(10, 10);
    black.Fill(0);
    under->SetBitmap(black);
    auto* img = card.Add(std::make_unique<ui::ImageControl>());
    img->SetBounds(10, 10, 10, 10);
    Bitmap below;
    ASSERT_TRUE(RenderObjectsUnder(*img, below));
    EXPECT_EQ(below.Pixel(2, 2), gfx::kBlack);             // card 12,12: inside the picture
    EXPECT_EQ(below.Pixel(8, 8), RgbColor(255, 255, 255)); // card 18,18: beyond it
}

// Keeping the background of a control with nothing under it drops the one kept before.
TEST(ImageEffectsOpacity, KeepingNothingDropsTheOlderBackground) {
    ui::GraphicContainer card;
    AddBlackPictureOver(card);
    auto* img = card.Add(std::make_unique<ui::ImageControl>());
    img->SetBounds(10, 10, 10, 10);
    CacheBackgroundUnder(*img);
    ASSERT_NE(BackgroundCache(), nullptr);
    ui::ImageControl alone;
    alone.SetBounds(0, 0, 10, 10);
    CacheBackgroundUnder(alone);
    EXPECT_EQ(BackgroundCache(), nullptr);
    // This leaves no background for the next test even when the check above fails.
    FreeBackgroundCache();
}

TEST(ImageEffectsOpacity, NothingLiesUnderAControlWithoutWidthOrHeight) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{0, 10}, Case{10, 0}, Case{0, 0}}) {
        ui::GraphicContainer card;
        card.resize(40, 40);
        auto* under = card.Add(std::make_unique<ui::ImageControl>());
        under->SetBounds(0, 0, 40, 40);
        under->SetBitmap(Bitmap(40, 40));
        auto* img = card.Add(std::make_unique<ui::ImageControl>());
        img->SetBounds(10, 10, c.width, c.height);
        // The 3 x 3 size is a mark: a result that was cleared or resized before the refusal would
        // show in the width.
        Bitmap below(3, 3);
        EXPECT_FALSE(RenderObjectsUnder(*img, below)) << c.width << "x" << c.height;
        EXPECT_EQ(below.Width(), 3) << c.width << "x" << c.height; // left as it was
        CacheBackgroundUnder(*img);
        EXPECT_EQ(BackgroundCache(), nullptr) << c.width << "x" << c.height;
        FreeBackgroundCache();
    }
}

TEST(ImageEffectsOpacity, AHiddenControlIsNotPartOfWhatLiesUnderneath) {
    for (const bool visible : {true, false}) {
        ui::GraphicContainer card;
        AddBlackPictureOver(card)->SetVisible(visible);
        auto* img = card.Add(std::make_unique<ui::ImageControl>());
        img->SetBounds(10, 10, 10, 10);
        Bitmap below;
        // The call returns true whether or not the other control is visible. With nothing visible
        // underneath the result is plain white, so true does not mean that something was drawn.
        ASSERT_TRUE(RenderObjectsUnder(*img, below));
        EXPECT_EQ(below.Pixel(5, 5), visible ? gfx::kBlack : RgbColor(255, 255, 255)) << visible;
    }
}

TEST(ImageEffectsOpacity, DrawImageWithEffectsComposesWithTheCanvas) {
    Bitmap target(30, 30);
    target.Fill(0);
    gfx::RasterCanvas canvas(target);
    ui::ImageControl img;
    Bitmap pic(4, 4); // white with a red key
    pic.SetPixel(0, 0, RgbColor(255, 0, 0));
    img.SetBitmap(pic);
    img.SetHint("trpFF0000\topa50");
    // This control is on no card, so the canvas at (5, 5) supplies the background. The 4 x 4
    // picture is enlarged to the 8 x 8 box and the control keeps the blended result, so the red
    // corner pixel now covers (0, 0) of the larger picture.
    EXPECT_TRUE(DrawImageWithEffects(5, 5, 8, 8, img, &canvas));
    EXPECT_EQ(img.Bitmap().Width(), 8);
    EXPECT_EQ(img.Bitmap().Pixel(0, 0), gfx::kBlack);     // keyed out: the canvas shows
    EXPECT_EQ(gfx::RedOf(img.Bitmap().Pixel(6, 6)), 127); // white at 50 % over black
    ui::ImageControl plain;
    plain.SetBitmap(pic);
    EXPECT_FALSE(DrawImageWithEffects(0, 0, 8, 8, plain, &canvas)); // no effects asked
}

// A box without area draws nothing and leaves the control's picture as it was.
TEST(ImageEffectsOpacity, DrawImageWithEffectsIntoABoxWithoutAreaLeavesThePicture) {
    Bitmap target(30, 30);
    target.Fill(0);
    gfx::RasterCanvas canvas(target);
    Bitmap pic(4, 4);
    pic.SetPixel(0, 0, RgbColor(255, 0, 0));
    struct Case {
        int width;
        int height;
    } cases[] = {{0, 8}, {8, 0}, {0, 0}, {-3, 8}, {8, -3}};
    for (const Case& c : cases) {
        // Both a canvas and none at all are tried. The casts give the two list entries one type,
        // without which the loop could not deduce it.
        for (gfx::Canvas* onto :
             {static_cast<gfx::Canvas*>(&canvas), static_cast<gfx::Canvas*>(nullptr)}) {
            ui::ImageControl img;
            img.SetBitmap(pic);
            img.SetHint("trpFF0000\topa50");
            EXPECT_FALSE(DrawImageWithEffects(5, 5, c.width, c.height, img, onto))
                << c.width << "x" << c.height;
            EXPECT_EQ(img.Bitmap().Width(), 4) << c.width << "x" << c.height;
            EXPECT_EQ(img.Bitmap().Height(), 4) << c.width << "x" << c.height;
            EXPECT_EQ(img.Bitmap().Pixel(0, 0), RgbColor(255, 0, 0)) << c.width << "x" << c.height;
        }
    }
    EXPECT_EQ(target.Pixel(5, 5), gfx::kBlack);
}

} // namespace
} // namespace lm
