/*
 * Recognises and checks the three metafile kinds, works out their pixel size and draws them by way
 * of SVG. FromBytes does all the checking up front and keeps the original bytes with the size and,
 * for WMF, the frame to show. Conversion waits until Svg() or Draw() first needs it; Svg() then
 * stores the text and its renderer in rendered_, which Draw uses.
 */
#include "platform/gfx/Metafile.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/FileBytes.h"
#include "platform/gfx/MetafileSvg.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace lm::gfx {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr int kScreenDpi = 96;

[[noreturn]] void Fail(const std::string& what) {
    throw ImageError("Invalid metafile: " + what);
}

// A view of the caller's bytes, which must outlive it. The typed reads all go through U16 and so
// through its bounds check.
struct Reader {
    std::span<const std::uint8_t> d;
    void Need(size_t off, size_t n) const {
        // Compares by subtraction because off + n could wrap. With 10 bytes, reading 2 at offset 9
        // fails, as 2 > 1.
        if (off > d.size() || n > d.size() - off)
            Fail("truncated");
    }
    std::uint16_t U16(size_t off) const {
        Need(off, 2);
        return static_cast<std::uint16_t>(d[off] | (d[off + 1] << 8));
    }
    std::int16_t I16(size_t off) const { return static_cast<std::int16_t>(U16(off)); }
    std::uint32_t U32(size_t off) const {
        return U16(off) | (static_cast<std::uint32_t>(U16(off + 2)) << 16);
    }
    std::int32_t I32(size_t off) const { return static_cast<std::int32_t>(U32(off)); }
};

// Rounds a * b / c to the nearest (halves away from zero), c > 0.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t p = a * b;
    // Division truncates towards zero, so negative products are mirrored. 1000 * 96 / 1440 gives
    // (96000 + 720) / 1440 = 67, and -1000 gives -67.
    return p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
}

void CheckSize(std::int64_t w, std::int64_t h) {
    // The limit per side comes first and keeps the product within 64 bits. Zero passes: such a
    // file loads but counts as Empty().
    if (w < 0 || h < 0 || w > 1'000'000 || h > 1'000'000 || w * h > kMaxBitmapPixels)
        Fail("size " + std::to_string(w) + " x " + std::to_string(h) + " refused");
}

// In logical units. Extents are signed, and a negative one means that the axis runs the other way.
struct WmfWindow {
    int orgX = 0, orgY = 0, extX = 0, extY = 0;
};

// Checks the 18-byte WMF header at off and walks the records; returns the window of the first
// SetWindowOrg and SetWindowExt records (extent 0 x 0 when there is none).
WmfWindow CheckWmf(const Reader& r, size_t off) {
    const std::uint16_t type = r.U16(off);
    const std::uint16_t headerWords = r.U16(off + 2);
    const std::uint16_t version = r.U16(off + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
        Fail("bad WMF header");
    r.Need(off, 18);
    // The players size their buffers from these fields: they must fit the data.
    const std::uint32_t fileWords = r.U32(off + 6);
    const std::uint32_t maxRecordWords = r.U32(off + 12);
    // Sizes count 16-bit words: 12 is the 9-word header plus a 3-word end record. Bytes after the
    // stated size are tolerated.
    if (fileWords < 12 || fileWords > (r.d.size() - off) / 2)
        Fail("WMF size field out of range");
    if (maxRecordWords < 3 || maxRecordWords > fileWords - 9)
        Fail("WMF largest record field out of range");
    std::uint32_t largest = 0;
    size_t pos = off + 18;
    WmfWindow window;
    bool hasOrg = false, hasExt = false;
    bool ended = false;
    // Ends at the record with function 0. Without one, the reads run off the data and fail as
    // truncated.
    while (!ended) {
        const std::uint32_t words = r.U32(pos);
        const std::uint16_t function = r.U16(pos + 4);
        // The minimum of 3 words also guarantees that pos advances.
        if (words < 3 || words > (r.d.size() - pos) / 2)
            Fail("bad WMF record size");
        // Parameters are stored last first, so y is at byte 6 and x at byte 8. Five words are the
        // size (2), the function (1) and both parameters.
        if (function == 0x020B && words >= 5 && !hasOrg) {
            window.orgX = r.I16(pos + 8);
            window.orgY = r.I16(pos + 6);
            hasOrg = true;
        }
        if (function == 0x020C && words >= 5 && !hasExt) {
            window.extX = r.I16(pos + 8);
            window.extY = r.I16(pos + 6);
            hasExt = true;
        }
        ended = function == 0;
        largest = std::max(largest, words);
        pos += static_cast<size_t>(words) * 2;
    }
    // The walk is bounded by the data alone, so the header's two claims are compared with what was
    // found only now.
    if (largest > maxRecordWords || (pos - off) / 2 > fileWords)
        Fail("WMF records larger than the header says");
    return window;
}

} // namespace

// A null renderer beside a filled svg means that Qt did not accept the text.
struct Metafile::Rendered {
    std::string svg;
    std::unique_ptr<QSvgRenderer> renderer;
};

Metafile::Metafile() = default;
Metafile::~Metafile() = default;
// Copies share a rendering that already exists; a copy taken before the first conversion makes its
// own.
Metafile::Metafile(const Metafile&) = default;
Metafile& Metafile::operator=(const Metafile&) = default;
Metafile::Metafile(Metafile&&) noexcept = default;
Metafile& Metafile::operator=(Metafile&&) noexcept = default;

Metafile Metafile::FromBytes(std::span<const std::uint8_t> data) {
    const Reader r{data};
    Metafile m;
    // The placeable key is tried first, then the EMF signature. Everything else is taken as plain
    // WMF, so unrelated data fails in CheckWmf.
    if (data.size() >= 4 && r.U32(0) == kPlaceableKey) {
        r.Need(0, 22);
        std::uint16_t checksum = 0;
        // The eleventh word must equal the XOR of the first ten.
        for (size_t i = 0; i < 10; ++i)
            checksum ^= r.U16(2 * i);
        if (checksum != r.U16(20))
            Fail("placeable header checksum");
        const std::int64_t left = r.I16(6), top = r.I16(8), right = r.I16(10), bottom = r.I16(12);
        const std::int64_t inch = r.U16(14);
        if (inch == 0)
            Fail("zero units per inch");
        CheckWmf(r, 22);
        // A box 2880 units wide at 1440 units per inch is 2 inches, hence 192 pixels.
        const std::int64_t w = MulDiv(std::abs(right - left), kScreenDpi, inch);
        const std::int64_t h = MulDiv(std::abs(bottom - top), kScreenDpi, inch);
        CheckSize(w, h);
        m.kind_ = MetafileKind::PlaceableWmf;
        // The frame is kept in points, so those 2880 units become 144. Taking min and max puts a
        // flipped box in order.
        const double points = 72.0 / static_cast<double>(inch);
        m.frame_[0] = static_cast<double>(std::min(left, right)) * points;
        m.frame_[1] = static_cast<double>(std::min(top, bottom)) * points;
        m.frame_[2] = static_cast<double>(std::max(left, right)) * points;
        m.frame_[3] = static_cast<double>(std::max(top, bottom)) * points;
        m.width_ = static_cast<int>(w);
        m.height_ = static_cast<int>(h);
    } else if (data.size() >= 44 && r.U32(0) == 1 && r.U32(40) == kEmfSignature) {
        const std::uint32_t headerSize = r.U32(4);
        if (headerSize < 88 || headerSize > data.size())
            Fail("bad EMF header size");
        const std::uint32_t total = r.U32(48);
        if (total < headerSize || total > data.size())
            Fail("bad EMF file size");
        const std::uint64_t descriptionChars = r.U32(60);
        const std::uint64_t descriptionOffset = r.U32(64);
        // The length counts two-byte characters. The 64-bit sum cannot wrap, even with both fields
        // at their maximum.
        if (descriptionChars != 0 &&
            (descriptionOffset < 88 || descriptionOffset + 2 * descriptionChars > headerSize))
            Fail("EMF description outside the header");
        // Walk the records up to EMR_EOF.
        size_t pos = 0;
        bool ended = false;
        while (!ended) {
            const std::uint32_t type = r.U32(pos);
            const std::uint32_t size = r.U32(pos + 4);
            // total - pos cannot underflow, since the loop goes on only while pos < total. The
            // minimum size of 8 ensures progress.
            if (size < 8 || size % 4 != 0 || size > total - pos)
                Fail("bad EMF record size");
            ended = type == 14;
            pos += size;
            if (!ended && pos >= total)
                Fail("no end record");
        }
        // The frame is in 0.01 mm, 2540 to the inch: a width of 21000 gives 794 pixels. Widening
        // before the subtraction avoids 32-bit overflow.
        const std::int64_t w = MulDiv(std::int64_t{r.I32(32)} - r.I32(24), kScreenDpi, 2540);
        const std::int64_t h = MulDiv(std::int64_t{r.I32(36)} - r.I32(28), kScreenDpi, 2540);
        CheckSize(std::abs(w), std::abs(h));
        m.kind_ = MetafileKind::Emf;
        m.width_ = static_cast<int>(std::abs(w));
        m.height_ = static_cast<int>(std::abs(h));
    } else {
        const WmfWindow win = CheckWmf(r, 0);
        const int w = std::abs(win.extX);
        const int h = std::abs(win.extY);
        CheckSize(w, h);
        m.kind_ = MetafileKind::Wmf;
        m.width_ = w;
        m.height_ = h;
        // An origin of 100 with an extent of -200 gives a frame from -100 to 100.
        m.frame_[0] = std::min(win.orgX, win.orgX + win.extX);
        m.frame_[1] = std::min(win.orgY, win.orgY + win.extY);
        m.frame_[2] = std::max(win.orgX, win.orgX + win.extX);
        m.frame_[3] = std::max(win.orgY, win.orgY + win.extY);
    }
    // The bytes are kept whole, with any placeable header, for the converters and SaveToFile.
    m.data_.assign(data.begin(), data.end());
    return m;
}

Metafile Metafile::FromFile(const std::filesystem::path& path) {
    return FromBytes(ReadFileBytes(path, 256u << 20));
}

void Metafile::SaveToFile(const std::filesystem::path& path) const {
    if (data_.empty())
        throw ImageError("Cannot save an empty metafile");
    WriteFileBytes(path, data_);
}

const std::string& Metafile::Svg() const {
    // A failed conversion is stored too, as empty text or without a renderer, so it is not tried
    // again.
    if (!rendered_) {
        auto r = std::make_shared<Rendered>();
        if (kind_ == MetafileKind::Emf)
            r->svg = EmfToSvg(data_, width_, height_);
        else if (kind_ != MetafileKind::None)
            r->svg = WmfToSvg(data_, WmfFrame{frame_[0], frame_[1], frame_[2], frame_[3]}, width_,
                              height_);
        if (!r->svg.empty()) {
            r->renderer = std::make_unique<QSvgRenderer>(
                QByteArray(r->svg.data(), static_cast<qsizetype>(r->svg.size())));
            if (!r->renderer->isValid())
                r->renderer.reset();
        }
        rendered_ = std::move(r);
    }
    return rendered_->svg;
}

bool Metafile::Draw(QPainter& painter, const QRectF& target) const {
    if (Empty() || target.isEmpty())
        return false;
    // Called for its effect: afterwards rendered_ is never null, though its renderer may be.
    Svg();
    if (!rendered_->renderer)
        return false;
    rendered_->renderer->render(&painter, target);
    return true;
}

} // namespace lm::gfx
