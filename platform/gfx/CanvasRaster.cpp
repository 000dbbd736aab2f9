/*
 * Draws into a QImage or a Bitmap's image, writing pixels directly where it can reproduce a
 * painter's result and leaving the rest to the Canvas base class and a QPainter. A 1-bit target is
 * drawn on through an RGB32 work copy, which Store packs back into bits. BeginPaint or BeginDirect
 * hands out the surface and EndPaint or EndDirect reports through Drawn, which stores or quantises
 * at once unless a batch defers it. While results are kept back, the work copy or an unquantised
 * target holds raw colours, so Grab and Pixel read through Current and Quantised.
 */
#include "platform/gfx/CanvasRaster.h"

#include "platform/gfx/CanvasOutlines.h"
#include "platform/gfx/NearestSampler.h"
#include "platform/text/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lm::gfx {

namespace {

bool IsMono(const QImage& img) {
    return img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB;
}

// The channel sum runs from 0 to 765, and the squared distances to black and white are equal at
// 382.5, so no colour ties. Grey 127 sums to 381 and becomes black; grey 128 sums to 384 and
// becomes white. The same limit is written out again in QuantiseInPlace, NearerWhite16 and
// QuantiseToBlackWhite, and all of them have to agree.
bool NearerWhite(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c) > 382;
}

// Palette index of a 1-bit image nearest to black (first) and to white (second).
std::pair<int, int> MonoIndices(const QImage& img) {
    auto dist = [](QRgb a, QRgb b) {
        const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
        return dr * dr + dg * dg + db * db;
    };
    // A missing palette entry counts as black for index 0 and white for index 1. On equal
    // distances index 0 is taken for black and index 1 for white, while a palette of white then
    // black gives {1, 0}.
    const QRgb c0 = img.colorCount() > 0 ? img.color(0) : qRgb(0, 0, 0);
    const QRgb c1 = img.colorCount() > 1 ? img.color(1) : qRgb(255, 255, 255);
    const int black = dist(c0, qRgb(0, 0, 0)) <= dist(c1, qRgb(0, 0, 0)) ? 0 : 1;
    const int white = dist(c1, qRgb(255, 255, 255)) <= dist(c0, qRgb(255, 255, 255)) ? 1 : 0;
    return {black, white};
}

// Formats quantised in place by Quantise's own loops; others pixel by pixel.
bool QuantisedDirectly(const QImage& img) {
    return img.format() == QImage::Format_BGR888 || img.format() == QImage::Format_RGB32 ||
           img.format() == QImage::Format_ARGB32;
}

// Sets each pixel to pure black or white in the image itself. A second pass changes nothing,
// because 0 and 765 lie on their own sides of the limit.
void QuantiseInPlace(QImage& img) {
    if (img.format() == QImage::Format_BGR888) {
        for (int y = 0; y < img.height(); ++y) {
            uchar* px = img.scanLine(y);
            for (int x = 0; x < img.width(); ++x, px += 3) {
                const uchar v = px[0] + px[1] + px[2] > 382 ? 255 : 0;
                px[0] = px[1] = px[2] = v;
            }
        }
        return;
    }
    if (QuantisedDirectly(img)) {
        for (int y = 0; y < img.height(); ++y) {
            auto* px = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                px[x] = NearerWhite(px[x]) ? 0xFFFFFFFFu : 0xFF000000u;
        }
        return;
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, NearerWhite(img.pixel(x, y)) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
}

// Packs rows of RGB32 pixels into a 1-bit image's bytes: a pixel nearer white gets the bit
// On, one nearer black the bit Off. The last byte's bits past the width are left as they are.
class RowPacker {
public:
    // Bakes the palette's polarity and the bit order into a table of 256 bytes, so that packing
    // needs one lookup for eight pixels. With the highest bit first and only pixel 0 white, V is
    // 1: On = 1, Off = 0 gives 0x80, and the reversed palette On = 0, Off = 1 gives 0x7F.
    RowPacker(bool lsb, unsigned on, unsigned off) : lsb_(lsb), on_(on), off_(off) {
        for (int v = 0; v < 256; ++v) {
            // Bit k of V is pixel k; the byte has the first pixel in its lowest bit (LSB) or
            // in its highest (MSB).
            unsigned byte = 0;
            for (int k = 0; k < 8; ++k) {
                const unsigned bit = ((v >> k) & 1) != 0 ? on : off;
                byte |= bit << (lsb ? k : 7 - k);
            }
            bytes_[v] = static_cast<uchar>(byte);
        }
    }

    // Out must hold at least (w + 7) / 8 bytes. The two block loops keep x a multiple of 8, so
    // each writes whole bytes.
    void Pack(const QRgb* in, uchar* out, int w) const {
        int x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= w; x += 16) {
            const unsigned mask = NearerWhite16(in + x);
            out[x >> 3] = bytes_[mask & 0xFF];
            out[(x >> 3) + 1] = bytes_[mask >> 8];
        }
#endif
        for (; x + 8 <= w; x += 8) {
            unsigned mask = 0;
            for (int k = 0; k < 8; ++k)
                mask |= static_cast<unsigned>(NearerWhite(in[x + k])) << k;
            out[x >> 3] = bytes_[mask];
        }
        // The last w % 8 pixels are set bit by bit, since a whole byte from the table would
        // overwrite the padding bits.
        for (; x < w; ++x) {
            const uchar bit =
                lsb_ ? static_cast<uchar>(1u << (x & 7)) : static_cast<uchar>(0x80u >> (x & 7));
            if ((NearerWhite(in[x]) ? on_ : off_) != 0)
                out[x >> 3] |= bit;
            else
                out[x >> 3] &= static_cast<uchar>(~bit);
        }
    }

private:
#if defined(__SSE2__)
    // Bit k set when pixel k of the 16 is nearer white.
    static unsigned NearerWhite16(const QRgb* in) {
        const __m128i byte = _mm_set1_epi32(0xFF);
        const __m128i limit = _mm_set1_epi32(382);
        __m128i nearer[4];
        for (int q = 0; q < 4; ++q) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 4 * q));
            // Adds the three colour bytes of each pixel in a 32-bit lane, where 765 cannot
            // overflow; the top byte is masked away, so alpha has no influence.
            const __m128i sum = _mm_add_epi32(
                _mm_add_epi32(_mm_and_si128(v, byte), _mm_and_si128(_mm_srli_epi32(v, 8), byte)),
                _mm_and_si128(_mm_srli_epi32(v, 16), byte));
            nearer[q] = _mm_cmpgt_epi32(sum, limit);
        }
        // Each comparison left all ones or all zeros in its lane. The signed packs narrow -1 to -1
        // and 0 to 0 and keep the pixel order, so movemask puts pixel k's answer in bit k.
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(nearer[0], nearer[1]),
                                              _mm_packs_epi32(nearer[2], nearer[3]));
        return static_cast<unsigned>(_mm_movemask_epi8(bytes));
    }
#endif

    bool lsb_;
    unsigned on_;
    unsigned off_;
    uchar bytes_[256];
};

} // namespace

Color QuantiseToBlackWhite(Color c) {
    return RedOf(c) + GreenOf(c) + BlueOf(c) > 382 ? kWhite : kBlack;
}

RasterCanvas::RasterCanvas(Bitmap& bitmap, int dpi) : RasterCanvas(&bitmap, nullptr, dpi, false) {}
RasterCanvas::RasterCanvas(QImage& image, int dpi) : RasterCanvas(nullptr, &image, dpi, false) {}
// Exactly one of the two pointers is set. Neither is owned, and the destructor may still write to
// the target, so it must outlive the canvas. A resolution of 0 or less becomes 96.
RasterCanvas::RasterCanvas(Bitmap* bitmap, QImage* image, int dpi, bool quantise)
    : bitmap_(bitmap), image_(image), dpiX_(dpi > 0 ? dpi : 96), dpiY_(dpiX_), quantise_(quantise) {
}

// The painter has to end before its image is changed, and depth_ must be 0 because Quantise does
// nothing while a painter is open. Store then writes out what an unfinished batch still holds
// back.
RasterCanvas::~RasterCanvas() {
    if (painter_.isActive())
        painter_.end();
    depth_ = 0;
    if (!work_.isNull() || unquantised_)
        Store();
}

void RasterCanvas::SetDpi(int dpiX, int dpiY) {
    dpiX_ = dpiX > 0 ? dpiX : 96;
    dpiY_ = dpiY > 0 ? dpiY : 96;
}

QImage& RasterCanvas::Target() const {
    return bitmap_ ? bitmap_->Image() : *image_;
}

// While a work copy exists the target is out of date, so reading has to go through here.
const QImage& RasterCanvas::Current() const {
    return work_.isNull() ? Target() : work_;
}

bool RasterCanvas::OneBit() const {
    return quantise_ || IsMono(Target());
}

// The condition for writing final words straight into the target: no painter is open on it,
// nothing has to be quantised afterwards, and its pixels are 32-bit. A 1-bit target fails it, so
// no work copy is bypassed.
bool RasterCanvas::PlainRgb32() const {
    return depth_ == 0 && !OneBit() && Target().format() == QImage::Format_RGB32;
}

const QImage* RasterCanvas::Plain24BitImage() const {
    const QImage& img = Target();
    return !quantise_ && img.format() == QImage::Format_BGR888 ? &img : nullptr;
}

gfx::Size RasterCanvas::DeviceSize() const {
    const QImage& img = Target();
    return {img.width(), img.height()};
}

int RasterCanvas::GetDeviceCaps(DeviceCap cap) const {
    const gfx::Size s = DeviceSize();
    switch (cap) {
    case DeviceCap::LogPixelsX:
        return dpiX_;
    case DeviceCap::LogPixelsY:
        return dpiY_;
    case DeviceCap::BitsPixel:
        return OneBit() ? 1 : Target().depth();
    case DeviceCap::Planes:
        return 1;
    case DeviceCap::NumColors:
        return OneBit() ? 2 : -1;
    case DeviceCap::HorzRes:
        return s.Width;
    case DeviceCap::VertRes:
        return s.Height;
    case DeviceCap::HorzSize:
        return RoundToInt(s.Width * 25.4 / dpiX_);
    case DeviceCap::VertSize:
        return RoundToInt(s.Height * 25.4 / dpiY_);
    case DeviceCap::PhysicalWidth:
    case DeviceCap::PhysicalHeight:
    case DeviceCap::PhysicalOffsetX:
    case DeviceCap::PhysicalOffsetY:
        return 0;
    }
    return 0;
}

// Results may stay unquantised only inside a batch. A 1-bit target also needs a stable palette,
// because its work copy may be quantised several times before it is stored; other targets need a
// format that QuantiseInPlace handles in its fast loops.
bool RasterCanvas::Deferred() const {
    if (batch_ == 0)
        return false;
    const QImage& target = Target();
    return IsMono(target) ? stable_ : QuantisedDirectly(target);
}

namespace {

// The last work copy given up on this thread, kept so that the next one of the same size
// reuses its memory instead of faulting in fresh pages.
QImage& SpareWorkCopy() {
    thread_local QImage spare;
    return spare;
}

// The buffer returned holds leftover or uninitialised pixels, so the caller must write every one.
// A spare of another size is released here, which limits each thread to one kept buffer.
QImage TakeWorkBuffer(QSize size) {
    QImage& spare = SpareWorkCopy();
    QImage out;
    if (spare.size() == size && spare.format() == QImage::Format_RGB32)
        out.swap(spare);
    else
        out = QImage(size, QImage::Format_RGB32);
    spare = QImage();
    return out;
}

// A shared buffer would be copied on its next write, so keeping it would save nothing. After the
// swap, work holds the former spare, and the assignment below releases it.
void GiveUpWorkBuffer(QImage& work) {
    // Only an unshared buffer is worth keeping (a Grab shares nothing with it).
    if (!work.isNull() && work.isDetached())
        SpareWorkCopy().swap(work);
    work = QImage();
}

} // namespace

// Expands the 1-bit target into work_ and records which RGB32 words stand for its black and white.
void RasterCanvas::StartWorkCopy() {
    const QImage& target = Target();
    stable_ = false;
    // Palettes without exactly two entries take Qt's general conversion. stable_ stays false for
    // them, so Drawn stores after each operation even inside a batch.
    if (target.colorCount() != 2) {
        work_ = target.convertToFormat(QImage::Format_RGB32);
        return;
    }
    // The two colours exactly as the conversion of the whole image gives them.
    QImage pair(2, 1, target.format());
    pair.setColorTable(target.colorTable());
    pair.setPixel(0, 0, 0u);
    pair.setPixel(1, 0, 1u);
    const QImage rgb = pair.convertToFormat(QImage::Format_RGB32);
    const QRgb colours[2] = {rgb.pixel(0, 0), rgb.pixel(1, 0)};
    work_ = TakeWorkBuffer(target.size());
    const bool lsb = target.format() == QImage::Format_MonoLSB;
    // Eight pixels for every byte value.
    QRgb table[256][8];
    // Entry V lists the eight pixels of byte V from left to right. With a palette of black then
    // white and the highest bit first, 0x80 gives one white pixel followed by seven black ones.
    for (int v = 0; v < 256; ++v)
        for (int k = 0; k < 8; ++k)
            table[v][k] = colours[(v >> (lsb ? k : 7 - k)) & 1];
    const int w = target.width();
    const int whole = w / 8;
    // A card of one colour (a new one) is filled; its bits past the width do not count.
    const int lastBits = w % 8;
    const uchar first = target.height() > 0 && w > 0 ? target.constScanLine(0)[0] : 0;
    // Only 0x00 and 0xFF can be a row of one colour. If padding bits spoil the first byte of a
    // narrow image, the table loop below gives the same pixels, just more slowly.
    bool uniform = (first == 0x00 || first == 0xFF) && w > 0;
    for (int y = 0; uniform && y < target.height(); ++y) {
        const uchar* in = target.constScanLine(y);
        for (int i = 0; uniform && i < whole; ++i)
            uniform = in[i] == first;
        if (uniform && lastBits > 0) {
            // Selects the bits that belong to pixels in a partly used last byte. For 3 leftover
            // pixels that is 0x07 with the lowest bit first and 0xE0 with the highest first.
            const unsigned mask = lsb ? (1u << lastBits) - 1 : (0xFF00u >> lastBits) & 0xFFu;
            uniform = (in[whole] & mask) == (first & mask);
        }
    }
    if (uniform) {
        work_.fill(colours[first & 1]);
    } else {
        for (int y = 0; y < target.height(); ++y) {
            const uchar* in = target.constScanLine(y);
            auto* out = reinterpret_cast<QRgb*>(work_.scanLine(y));
            for (int i = 0; i < whole; ++i)
                std::copy(table[in[i]], table[in[i]] + 8, out + 8 * i);
            for (int x = 8 * whole; x < w; ++x)
                out[x] = table[in[x >> 3]][x & 7];
        }
    }
    const auto [black, white] = MonoIndices(target);
    blackRgb_ = colours[black];
    whiteRgb_ = colours[white];
    // Stable means that quantising the palette's own two colours gives them back. Black and white
    // pass; two dark colours fail, since a further pass would turn the lighter one into the
    // darker.
    stable_ = NearerWhite(whiteRgb_) && !NearerWhite(blackRgb_);
}

// A nested call shares the open painter and just raises the depth; its Under is not looked at.
// Each non-null result needs one EndPaint, while null leaves the depth unchanged.
QPainter* RasterCanvas::BeginPaint(Under under) {
    if (depth_ > 0) {
        ++depth_;
        return &painter_;
    }
    QImage& target = Target();
    if (target.isNull())
        return nullptr;
    // Surface comes before Quantise, which works on the work copy if there is one and on the
    // target otherwise.
    QImage& device = Surface(target);
    // What is kept back is exact as long as every operation since the last quantisation
    // covered the pixels under it; one that combines with them sees them quantised.
    if (under == Under::Combined && OneBit())
        Quantise();
    if (!painter_.begin(&device))
        return nullptr;
    ++depth_;
    return &painter_;
}

void RasterCanvas::EndPaint(QPainter*) {
    if (depth_ == 0 || --depth_ > 0)
        return;
    // The painter must let go of the image before Drawn quantises it or gives the work copy away.
    painter_.end();
    Drawn();
}

QImage* RasterCanvas::PixelTarget() {
    return PlainRgb32() ? &Target() : nullptr;
}

// Surface for writing pixels without a painter: the RGB32 work copy of a 1-bit target, or a BGR888
// target itself. Null means that nothing was begun. An RGB32 target is refused here, and callers
// test PlainRgb32 for it themselves. A non-null result must be followed by EndDirect, or the
// changes are not marked for quantising.
QImage* RasterCanvas::BeginDirect(Under under) {
    if (depth_ > 0)
        return nullptr;
    QImage& target = Target();
    if (target.isNull())
        return nullptr;
    if (!IsMono(target) && target.format() != QImage::Format_BGR888)
        return nullptr;
    QImage& device = Surface(target);
    if (under == Under::Combined && OneBit())
        Quantise();
    return &device;
}

void RasterCanvas::EndDirect() {
    Drawn();
}

QImage& RasterCanvas::Surface(QImage& target) {
    if (!IsMono(target))
        return target;
    // The target changed size while results were kept back. The old copy is stored into the area
    // both sizes share, then a new one is made from the target.
    if (!work_.isNull() && work_.size() != target.size())
        Store();
    if (work_.isNull())
        StartWorkCopy();
    return work_;
}

// Runs after each finished operation. The mark has to be set before Store, because Quantise
// returns at once without it.
void RasterCanvas::Drawn() {
    if (!OneBit())
        return;
    unquantised_ = true;
    if (!Deferred())
        Store();
}

void RasterCanvas::FillRect(const Rect& r) {
    if (r.IsEmpty() || Brush().Style() != BrushStyle::Solid) {
        Canvas::FillRect(r);
        return;
    }
    const gfx::Size size = DeviceSize();
    // Cut to the clip and to the surface, because the loops below write without bounds checks.
    const Rect visible = ToDevice(VisiblePart(r)).Intersect(Rect{0, 0, size.Width, size.Height});
    // An opaque colour fills a 32-bit image as a painter would: the same words in its pixels.
    QImage* device = PlainRgb32() ? &Target() : BeginDirect(Under::Covered);
    if (device == nullptr) {
        Canvas::FillRect(r);
        return;
    }
    // Even with nothing visible, EndDirect has to run, since BeginDirect may have created a work
    // copy that is stored there.
    if (!visible.IsEmpty()) {
        const QRgb c = ToQRgb(Brush().Color());
        if (device->format() == QImage::Format_BGR888) {
            const uchar px[3] = {static_cast<uchar>(qBlue(c)), static_cast<uchar>(qGreen(c)),
                                 static_cast<uchar>(qRed(c))};
            for (int y = visible.Top; y < visible.Bottom; ++y) {
                uchar* out = device->scanLine(y) + 3 * visible.Left;
                for (int x = visible.Left; x < visible.Right; ++x, out += 3) {
                    out[0] = px[0];
                    out[1] = px[1];
                    out[2] = px[2];
                }
            }
        } else {
            FillRgb32(*device, visible, c);
        }
    }
    EndDirect();
}

void RasterCanvas::Rectangle(const Rect& r) {
    if (!PutOutline(r))
        Canvas::Rectangle(r);
}

// Writes a one-pixel outline from the cached pixel list; false leaves it to the painter. It takes
// a clear brush, a pen of width 1 or less, and copy or not-xor mode on a plain RGB32 target.
bool RasterCanvas::PutOutline(const Rect& r) {
    const gfx::Pen& pen = Pen();
    if (Brush().Style() != BrushStyle::Clear || pen.Width() > 1 || pen.Style() == PenStyle::Clear ||
        pen.Style() == PenStyle::InsideFrame ||
        (pen.Mode() != PenMode::Copy && pen.Mode() != PenMode::NotXor) || !PlainRgb32() ||
        r.Left >= r.Right || r.Top >= r.Bottom)
        return false;
    QImage& device = Target();
    const Rect d = ToDevice(r);
    const Rect visible =
        ToDevice(VisiblePart(r)).Intersect(Rect{0, 0, device.width(), device.height()});
    if (visible.IsEmpty())
        return true;
    // The painter starts the pattern of a line cut by the clip where the cut is.
    if (visible != d)
        return false;
    const bool combined = pen.Mode() == PenMode::NotXor;
    const QRgb colour = 0xFF000000u | ToQRgb(pen.Color());
    // Fetched once, as bits() detaches a shared image and a check for every pixel would cost time.
    uchar* bits = device.bits();
    const qsizetype stride = device.bytesPerLine();
    for (const QPoint& at : OutlinePixels(r.Width(), r.Height(), pen.Style(), combined)) {
        const int x = d.Left + at.x(), y = d.Top + at.y();
        QRgb& px = reinterpret_cast<QRgb*>(bits + y * stride)[x];
        // Not-xor undoes itself: a black pen turns white into ~(0 ^ 0xFFFFFF) = 0, and drawing
        // again turns that 0 back into 0xFFFFFF. The alpha byte is forced to opaque because the
        // inversion affects it too.
        px = combined ? ~(colour ^ px) | 0xFF000000u : colour;
    }
    return true;
}

// Copies rows when source and destination sizes match and both are RGB32. It relies on PutPicture
// having checked that the source rectangle lies in the source, that Visible lies on the surface
// and that the two images do not share pixels.
bool RasterCanvas::CopyUnscaled(const Rect& dest, const QImage& src, const Rect& srcRect,
                                const Rect& visible) {
    if (dest.Width() != srcRect.Width() || dest.Height() != srcRect.Height() ||
        src.format() != QImage::Format_RGB32 || !PlainRgb32())
        return false;
    QImage& device = Target();
    const Rect d = ToDevice(visible);
    // The first source pixel moves along with the part that is cut off. With dest.Left 10,
    // visible.Left 15 and srcRect.Left 3, copying starts at source column 8.
    const int sx = srcRect.Left + visible.Left - dest.Left;
    const int sy = srcRect.Top + visible.Top - dest.Top;
    const uchar* from = src.constBits();
    const qsizetype fromStride = src.bytesPerLine();
    uchar* to = device.bits();
    const qsizetype toStride = device.bytesPerLine();
    for (int y = 0; y < d.Height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(from + (sy + y) * fromStride) + sx;
        auto* out = reinterpret_cast<QRgb*>(to + (d.Top + y) * toStride) + d.Left;
        // Opaque words, as the sampler gives them.
        std::transform(in, in + d.Width(), out, [](QRgb c) { return c | 0xFF000000u; });
    }
    return true;
}

// Gives true when the picture is drawn or none of it is visible, and nullopt when the base class
// must take over, which includes deciding the result for bad rectangles. Up to BeginDirect nothing
// has been changed except by a completed CopyUnscaled.
std::optional<bool> RasterCanvas::PutPicture(const Rect& dest, const QImage& src,
                                             const Rect& srcRect, Put put, Color key,
                                             std::uint8_t alpha) {
    if (dest.IsEmpty() || srcRect.IsEmpty() || srcRect.Left < 0 || srcRect.Top < 0 ||
        srcRect.Right > src.width() || srcRect.Bottom > src.height())
        return std::nullopt;
    const Rect vis = VisiblePart(dest);
    if (vis.IsEmpty())
        return true;
    const gfx::Size size = DeviceSize();
    const Rect d = ToDevice(vis);
    // The row loop indexes the surface directly, so a visible part reaching beyond it goes to the
    // base class, as does any call made while a painter is open.
    if (d.Intersect(Rect{0, 0, size.Width, size.Height}) != d || depth_ > 0)
        return std::nullopt;
    // A source sharing the pixels drawn on is read whole before anything is written.
    const QImage& current = Current();
    if (!current.isNull() && src.constBits() == current.constBits())
        return std::nullopt;
    if (put == Put::Copy && CopyUnscaled(dest, src, srcRect, vis))
        return true;
    const NearestSampler sampler(src, srcRect, dest.Width(), dest.Height(),
                                 vis.Offset(-dest.Left, -dest.Top));
    if (!sampler.Valid())
        return true;
    // Covered is passed even for a blend, because the blend loop quantises each pixel it reads;
    // this spares a pass over the whole image.
    QImage* device = BeginDirect(Under::Covered);
    // An opaque picture copied (or keyed) onto a 32-bit image: the words a painter writes.
    if (device == nullptr && put != Put::Blend && PlainRgb32() && !src.hasAlphaChannel())
        device = &Target();
    if (device == nullptr)
        return std::nullopt;
    const QRgb keyRgb = ToQRgb(key) & 0xFFFFFFu;
    const int a = alpha, b = 255 - alpha;
    const bool bgr = device->format() == QImage::Format_BGR888;
    // Read after BeginDirect, which may store an old work copy and clear the flag.
    const bool quantised = unquantised_;
    const int w = d.Width();
    std::vector<QRgb> row(static_cast<size_t>(w));
    QRgb* const s = row.data();
    uchar* bits = device->bits();
    const qsizetype stride = device->bytesPerLine();
    for (int y = 0; y < d.Height(); ++y) {
        sampler.Row(vis.Top - dest.Top + y, s);
        uchar* line = bits + (d.Top + y) * stride;
        if (put == Put::Blend) {
            // Over the pixels as Grab reads them.
            for (int x = 0; x < w; ++x) {
                QRgb under;
                if (bgr) {
                    const uchar* p = line + 3 * (d.Left + x);
                    under = qRgb(p[2], p[1], p[0]);
                } else {
                    under = reinterpret_cast<const QRgb*>(line)[d.Left + x];
                }
                if (quantised)
                    under = Quantised(under);
                // Adding 127 rounds to the nearest value. With alpha 128, source 200 over 100
                // gives (25600 + 12700 + 127) / 255 = 150. Alpha 255 returns the source exactly
                // and alpha 0 the pixel underneath.
                s[x] = qRgb((qRed(s[x]) * a + qRed(under) * b + 127) / 255,
                            (qGreen(s[x]) * a + qGreen(under) * b + 127) / 255,
                            (qBlue(s[x]) * a + qBlue(under) * b + 127) / 255);
            }
        }
        if (bgr) {
            uchar* out = line + 3 * d.Left;
            if (put == Put::Keyed) {
                for (int x = 0; x < w; ++x, out += 3) {
                    if ((s[x] & 0xFFFFFFu) == keyRgb)
                        continue;
                    // The low byte of a QRgb is blue, which is the first byte of a BGR888 pixel.
                    out[0] = static_cast<uchar>(s[x]);
                    out[1] = static_cast<uchar>(s[x] >> 8);
                    out[2] = static_cast<uchar>(s[x] >> 16);
                }
            } else {
                for (int x = 0; x < w; ++x, out += 3) {
                    out[0] = static_cast<uchar>(s[x]);
                    out[1] = static_cast<uchar>(s[x] >> 8);
                    out[2] = static_cast<uchar>(s[x] >> 16);
                }
            }
        } else {
            auto* out = reinterpret_cast<QRgb*>(line) + d.Left;
            if (put == Put::Keyed) {
                for (int x = 0; x < w; ++x)
                    if ((s[x] & 0xFFFFFFu) != keyRgb)
                        out[x] = s[x];
            } else {
                std::copy(s, s + w, out);
            }
        }
    }
    // For a plain RGB32 target, which BeginDirect did not hand out, this has no effect: Drawn
    // returns at once when the canvas is not one-bit.
    EndDirect();
    return true;
}

void RasterCanvas::StretchBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                              gfx::CopyMode mode) {
    // The test asks whether PutPicture gave an answer, not what the answer is. Other raster
    // operations need the destination's pixels and go to the base class.
    if (mode == gfx::CopyMode::SrcCopy && PutPicture(dest, src, srcRect, Put::Copy, kBlack, 255))
        return;
    Canvas::StretchBlt(dest, src, srcRect, mode);
}

bool RasterCanvas::TransparentBlt(const Rect& dest, const QImage& src, const Rect& srcRect,
                                  Color key) {
    if (const std::optional<bool> done = PutPicture(dest, src, srcRect, Put::Keyed, key, 255))
        return *done;
    return Canvas::TransparentBlt(dest, src, srcRect, key);
}

bool RasterCanvas::AlphaBlend(const Rect& dest, const QImage& src, const Rect& srcRect,
                              std::uint8_t sourceConstantAlpha) {
    if (const std::optional<bool> done =
            PutPicture(dest, src, srcRect, Put::Blend, kBlack, sourceConstantAlpha))
        return *done;
    return Canvas::AlphaBlend(dest, src, srcRect, sourceConstantAlpha);
}

void RasterCanvas::BeginBatch() {
    // Text measures are kept from the outermost batch on, so fonts must not change until it ends.
    if (batch_++ == 0)
        KeepTextMeasures(true);
}

void RasterCanvas::EndBatch() {
    // An EndBatch without a batch is ignored. If a painter is still open, storing is left to the
    // last EndPaint, which finds batch_ at 0 and no longer defers.
    if (batch_ > 0 && --batch_ == 0) {
        KeepTextMeasures(false);
        if (depth_ == 0)
            Store();
    }
}

// Brings kept-back pixels to their final two colours without packing them. It is refused while a
// painter is open, because the drawing is not finished.
void RasterCanvas::Quantise() {
    if (!unquantised_ || depth_ > 0)
        return;
    unquantised_ = false;
    if (work_.isNull()) {
        QuantiseInPlace(Target());
        return;
    }
    // The palette's own colours are used rather than pure black and white, so that reading the
    // copy gives what the stored bitmap would show.
    for (int y = 0; y < work_.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(work_.scanLine(y));
        for (int x = 0; x < work_.width(); ++x)
            px[x] = NearerWhite(px[x]) ? whiteRgb_ : blackRgb_;
    }
}

// Ends the deferral. For a target that is not 1-bit, any work copy is dropped first so that
// Quantise works on the target itself.
void RasterCanvas::Store() {
    QImage& target = Target();
    if (work_.isNull() || !IsMono(target)) {
        work_ = QImage();
        if (OneBit())
            Quantise();
        return;
    }
    const auto [black, white] = MonoIndices(target);
    const bool lsb = target.format() == QImage::Format_MonoLSB;
    const int w = std::min(work_.width(), target.width());
    // Packing applies the black or white limit itself, so the work copy needs no Quantise
    // beforehand.
    const RowPacker packer(lsb, static_cast<unsigned>(white), static_cast<unsigned>(black));
    for (int y = 0; y < work_.height() && y < target.height(); ++y)
        packer.Pack(reinterpret_cast<const QRgb*>(work_.constScanLine(y)), target.scanLine(y), w);
    // The next drawing operation expands the target again; a batch avoids that cost between its
    // operations.
    GiveUpWorkBuffer(work_);
    unquantised_ = false;
}

// Takes device coordinates. ClipRect answers in logical ones, so it is moved by the origin before
// the test.
bool RasterCanvas::InsideClip(int dx, int dy) const {
    const gfx::Size s = DeviceSize();
    if (dx < 0 || dy < 0 || dx >= s.Width || dy >= s.Height)
        return false;
    const Rect clip = ClipRect().Offset(Origin().X, Origin().Y);
    return clip.Contains(dx, dy);
}

// The value a raw pixel will have once stored. While a painter is open, or when nothing is
// pending, the pixel is returned as it is.
QRgb RasterCanvas::Quantised(QRgb c) const {
    if (!unquantised_ || depth_ > 0)
        return c;
    if (!work_.isNull())
        return NearerWhite(c) ? whiteRgb_ : blackRgb_;
    return NearerWhite(c) ? 0xFFFFFFFFu : 0xFF000000u;
}

QImage RasterCanvas::Grab(const Rect& r) const {
    if (r.IsEmpty())
        return QImage();
    const Rect d = r.Offset(Origin().X, Origin().Y);
    const QImage& img = Current();
    if (img.isNull())
        return QImage();
    QImage out(d.Width(), d.Height(), QImage::Format_RGB32);
    out.fill(0xFF000000u);
    // Only the part on the surface is copied, at its own offset: a rectangle starting at device
    // column -5 fills the result from column 5, and the columns before it stay black.
    const Rect part = d.Intersect(Rect{0, 0, img.width(), img.height()});
    if (part.IsEmpty())
        return out;
    const bool quantised = unquantised_ && depth_ == 0;
    const int w = part.Width();
    if (img.format() == QImage::Format_BGR888 || img.format() == QImage::Format_RGB32) {
        // Read in place.
        const bool bgr = img.format() == QImage::Format_BGR888;
        for (int y = 0; y < part.Height(); ++y) {
            const uchar* line = img.constScanLine(part.Top + y);
            auto* row =
                reinterpret_cast<QRgb*>(out.scanLine(y + part.Top - d.Top)) + (part.Left - d.Left);
            if (bgr) {
                const uchar* px = line + 3 * part.Left;
                for (int x = 0; x < w; ++x, px += 3)
                    row[x] = qRgb(px[2], px[1], px[0]);
            } else {
                const auto* in = reinterpret_cast<const QRgb*>(line) + part.Left;
                std::copy(in, in + w, row);
            }
            if (quantised)
                std::transform(row, row + w, row, [this](QRgb c) { return Quantised(c); });
        }
        return out;
    }
    // Other formats, such as a 1-bit target without a work copy, are cut out before converting, so
    // the cost depends on the part and not on the whole image.
    const QImage src = img.copy(QRect(part.Left, part.Top, part.Width(), part.Height()))
                           .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* row =
            reinterpret_cast<QRgb*>(out.scanLine(y + part.Top - d.Top)) + (part.Left - d.Left);
        if (quantised)
            std::transform(in, in + src.width(), row, [this](QRgb c) { return Quantised(c); });
        else
            std::copy(in, in + src.width(), row);
    }
    return out;
}

Color RasterCanvas::Pixel(int x, int y) const {
    const int dx = x + Origin().X, dy = y + Origin().Y;
    if (!InsideClip(dx, dy))
        return ClrInvalid;
    return FromQRgb(Quantised(Current().pixel(dx, dy)));
}

void RasterCanvas::SetPixel(int x, int y, Color c) {
    const int dx = x + Origin().X, dy = y + Origin().Y;
    if (!InsideClip(dx, dy))
        return;
    // Quantised up front, so this method neither marks the surface as unquantised nor stores it.
    if (OneBit())
        c = QuantiseToBlackWhite(c);
    if (!work_.isNull()) {
        // Between operations the work copy holds the target's own colours.
        const QRgb rgb = depth_ > 0 ? ToQRgb(c) : (c == kWhite ? whiteRgb_ : blackRgb_);
        work_.setPixel(dx, dy, rgb);
        return;
    }
    QImage& target = Target();
    if (IsMono(target)) {
        // For a 1-bit image setPixel takes a palette index, not a colour.
        const auto [black, white] = MonoIndices(target);
        target.setPixel(dx, dy, c == kWhite ? white : black);
    } else {
        target.setPixel(dx, dy, ToQRgb(c));
    }
}

} // namespace lm::gfx
