/*
 * Turns vector pictures into bitmaps, either to rotate them or to fit them to a control. Loading
 * runs from file to bytes, through the installed reader to a picture, and then to
 * FitMetafileToImage. The bitmap is finished on the side and handed to the control afterwards, so
 * an early failure leaves the control as it was.
 */
#include "engine/images/BitmapOpsImage.h"

#include "engine/images/BitmapOpsRotate.h"
#include "engine/images/MetafilePicture.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Rounding.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace lm {

namespace {

// Held in a function so that the default reader is in place on first use, whatever the start-up
// order.
MetafileReader& Reader() {
    static MetafileReader reader = ReadMetafilePicture;
    return reader;
}

// A new 24-bit bitmap of W x H with Picture stretched over it.
gfx::Bitmap DrawVector(const ui::VectorPicture& picture, int w, int h, bool& ok) {
    gfx::Bitmap bmp(w, h);
    gfx::RasterCanvas canvas(bmp);
    ok = picture.Draw(canvas, gfx::Rect{0, 0, w, h});
    return bmp;
}

// Needs a bitmap with at least one row and column; callers check the size first.
void FixBottomLeftTransparent(gfx::Bitmap& bmp) {
    bmp.TransparentColor = bmp.Pixel(0, bmp.Height() - 1);
    bmp.Transparent = true;
}

} // namespace

void RotateImage(int angle, ui::ImageControl& image) {
    if (image.IsVector()) {
        const auto picture = image.Vector();
        bool ok = false;
        gfx::Bitmap bmp;
        // An empty picture leaves ok false, so the control keeps its vector picture.
        if (picture->Width() > 0 && picture->Height() > 0)
            bmp = DrawVector(*picture, picture->Width(), picture->Height(), ok);
        if (!ok)
            return;
        image.SetBitmap(std::move(bmp));
    }
    gfx::Bitmap& bmp = image.Bitmap();
    if (bmp.Empty())
        return;
    bmp.SetPixelFormat(gfx::PixelFormat::Bpp24);
    // RotateBitmap would also accept angles such as -90 or 450; the test here keeps those from
    // turning the image.
    if (angle == 90 || angle == 180 || angle == 270)
        RotateBitmap(angle, bmp);
    // The bitmap was changed in place through a reference, so the control has to be told to
    // repaint.
    image.Invalidate();
}

void RasteriseMetafileImage(int width, int height, ui::ImageControl& image) {
    const int w = width != 0 ? width : image.Width();
    const int h = height != 0 ? height : image.Height();
    if (w <= 0 || h <= 0)
        return;
    gfx::Bitmap bmp(w, h);
    {
        gfx::RasterCanvas canvas(bmp);
        image.DrawPicture(canvas, gfx::Rect{0, 0, w, h});
    }
    FixBottomLeftTransparent(bmp);
    image.SetBitmap(std::move(bmp));
    image.SetTransparent(true);
}

bool FitMetafileToImage(ui::ImageControl& image, const ui::VectorPicture& picture, bool swapSides) {
    const double mw = picture.Width(), mh = picture.Height();
    const double tw = swapSides ? image.Height() : image.Width();
    const double th = swapSides ? image.Width() : image.Height();
    if (mw <= 0 || mh <= 0 || tw <= 0 || th <= 0)
        return false;
    int w, h;
    // The side that runs out first sets the scale. A 400 x 100 picture in a 200 x 100 control has
    // ratio 4 against 2, so w is 200 and h is 100 / (400 / 200) = 50.
    if (tw / th >= mw / mh) {
        h = static_cast<int>(th);
        w = RoundToInt(mw / (mh / th));
    } else {
        w = static_cast<int>(tw);
        h = RoundToInt(mh / (mw / tw));
    }
    // A very flat picture can round to nothing: 1000 x 1 fitted into 100 x 100 gives a height of
    // 0.1, hence 0.
    if (w <= 0 || h <= 0)
        return false;
    bool ok = false;
    gfx::Bitmap bmp = DrawVector(picture, w, h, ok);
    FixBottomLeftTransparent(bmp);
    image.SetBitmap(std::move(bmp));
    image.SetTransparent(true);
    image.SetStretch(false);
    return true;
}

void SetMetafileReader(MetafileReader reader) {
    Reader() = std::move(reader);
}

bool LoadMetafileStreamToImage(ui::ImageControl& image, const std::string& bytes, bool swapSides) {
    // An empty function can be installed, and calling it would throw.
    if (!Reader())
        return false;
    const auto picture = Reader()(bytes);
    return picture && FitMetafileToImage(image, *picture, swapSides);
}

bool LoadMetafileFileToImage(ui::ImageControl& image, const AnsiString& fileName, bool swapSides) {
    std::error_code ec;
    const std::filesystem::path path(AnsiToUtf8(fileName));
    // The error_code overload reports a missing or unreachable path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return in.good() || in.eof() ? LoadMetafileStreamToImage(image, bytes, swapSides) : false;
}

} // namespace lm
