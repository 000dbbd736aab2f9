/*
 * Produces one synthetic card in two forms: a layout file of text records with its data and
 * pictures, and direct QPainter calls drawing similar content. Both take an object's box from its
 * index through PlaceOf and its kind from the index modulo kKinds, which keeps the two workloads
 * comparable. The files live in one temporary folder per process, and finished layouts are
 * remembered by object count. The JPEG bytes are read back from that folder and passed to the
 * painter pass, so both sides use the same pictures.
 */
#include "MixedCard.h"

#include "engine/layout/LayoutRecordsFile.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/JpegCodec.h"

#include <QFont>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace lm::bench {
namespace {

namespace fs = std::filesystem;

// Record, IsPicture and DrawMixedCard each spell out these kinds, so a change here must be carried
// through all three.
constexpr int kKinds = 10;

// Removed with its files when the program ends.
struct BenchFolder {
    fs::path path;
    ~BenchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The folder is created on the first call and kept in a static, so it lasts until static objects
// are destroyed at exit.
fs::path Folder() {
    static BenchFolder folder{[] {
        std::string pattern = (fs::temp_directory_path() / "lm-bench-card-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string; the path is taken
        // from it afterwards.
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return fs::path(pattern);
    }()};
    return folder.path;
}

// The seed shifts only the first colour component, which sets pictures apart. Seeds that differ by
// a multiple of 256 give the same picture.
std::vector<std::uint8_t> MakeJpeg(int width, int height, int seed) {
    gfx::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, gfx::RgbColor((x * 7 + seed) & 255, (y * 5) & 255, (x + y) & 255));
    return gfx::EncodeJpeg(b, 85);
}

// Writes two decimals, so a width of 8.132 becomes "8.13".
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Object i: a place on a 10 x 10 grid of the card, the kind by i modulo 10.
struct Place {
    double left, top, width, height;
};
// Cells are 8.56 x 5.4 mm, and boxes fill 95 % of them to leave a gap. Object 23 lies at left
// 25.68, top 10.8. From object 100 on the grid repeats, so 123 lands on top of 23.
Place PlaceOf(int i) {
    const double w = kMixedCardWidthMm / 10;
    const double h = kMixedCardHeightMm / 10;
    return {(i % 10) * w, ((i / 10) % 10) * h, w * 0.95, h * 0.95};
}

std::string PictureName(int i) {
    return "pic" + std::to_string(i) + ".jpg";
}
// Kinds 8 and 9 are pictures: 18 and 29 are, 27 is not.
bool IsPicture(int i) {
    return i % kKinds >= 8;
}

// Builds one record of tab-terminated fields, each a three-letter key directly followed by its
// value. The box of object 1 reads top0.00, lft8.56, wid8.13, hei5.13.
std::string Record(int i) {
    const Place p = PlaceOf(i);
    const std::string box = "top" + Num(p.top) + "\tlft" + Num(p.left) + "\twid" + Num(p.width) +
                            "\thei" + Num(p.height) + "\t";
    switch (i % kKinds) {
    case 0:
        return "typftx\t" + box + "fnmArial\tfsz1.5\tcol0\tfst0\tdatCard holder\t";
    case 1:
        return "typftx\t" + box + "fnmArial\tfsz1.5\tcol255\tfst1\tang90\tdatTurned\t";
    case 2:
        return "typftx\t" + box + "fnmArial\tfsz2\tfst0\tafs1\tdatA text far too long for it\t";
    case 3:
        return "typdtx\t" + box + "fnmArial\tfsz1\tfst0\tdatmemokd1[DB]\t";
    case 4:
        return "typbam\t" + box + "btpcode128\tdatNumber[DB]\t";
    case 5:
        return "typbam\t" + box + "btpdatamatrix\tdatNumber[DB]\t";
    case 6:
        return "typshp\t" + box + "knd0\tbcl65280\tpcl0\tpsz0.25\t";
    case 7:
        return "typshp\t" + box + "knd1\tbcl-1\tpcl255\tpsz0.5\topa60\t";
    case 8:
        return "typfim\t" + box + "rat1\tdat\\" + PictureName(i) + "\t";
    // Reached only by kind 9, which differs from kind 8 in rat0 and the added trp1.
    default:
        return "typfim\t" + box + "rat0\ttrp1\tdat\\" + PictureName(i) + "\t";
    }
}

// A view without ownership: the vector must outlive its use. A temporary passed in the same full
// expression lasts long enough.
std::string_view Chars(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

fs::path MixedCardLayout(int n) {
    ::setenv("LM_HOST_DIR", Folder().c_str(), 1);
    // Files for a given n are written once per process; later calls return the stored path.
    static std::map<int, fs::path> layouts;
    if (auto it = layouts.find(n); it != layouts.end())
        return it->second;
    const fs::path folder = Folder();
    for (int i = 0; i < n; ++i)
        if (IsPicture(i) && !fs::exists(folder / PictureName(i)))
            WriteFileAtomically(folder / PictureName(i), Chars(MakeJpeg(320, 240, i * 40)));
    WriteFileAtomically(folder / "cards.dat", "Number\t4711-0815\r\nmemokd1\tFirst line\r\n"
                                              "memokd2\tSecond line\r\nmemokd3\t***\r\n");
    // The card's size and data table come first, then one record per object in index order.
    std::string text = "typcsz\twid85.60\thei54.00\ttblcards\t\r\n";
    for (int i = 0; i < n; ++i)
        text += Record(i) + "\r\n";
    const fs::path path = folder / ("card" + std::to_string(n) + ".lma");
    WriteFileAtomically(path, text);
    return layouts.emplace(n, path).first->second;
}

std::map<int, std::vector<std::uint8_t>> MixedCardJpegs(int n) {
    // Makes sure the layout and its pictures exist before they are read.
    MixedCardLayout(n);
    std::map<int, std::vector<std::uint8_t>> jpegs;
    for (int i = 0; i < n; ++i) {
        if (!IsPicture(i))
            continue;
        const std::optional<std::string> bytes = ReadFileBytes(Folder() / PictureName(i));
        if (!bytes)
            std::abort();
        jpegs[i].assign(bytes->begin(), bytes->end());
    }
    return jpegs;
}

// Boxes are scaled from millimetres by ppm. At 300 dpi that is about 11.81, which makes the 1.5 mm
// font 17 pixels after truncation; the lower limit of 1 keeps the pixel size valid at tiny scales.
void DrawMixedCard(QPainter& p, int n, double ppm,
                   const std::map<int, std::vector<std::uint8_t>>& jpegs) {
    for (int i = 0; i < n; ++i) {
        const Place pl = PlaceOf(i);
        const QRectF r(pl.left * ppm, pl.top * ppm, pl.width * ppm, pl.height * ppm);
        QFont font("Arial");
        font.setPixelSize(std::max(1, static_cast<int>(1.5 * ppm)));
        p.setFont(font);
        switch (i % kKinds) {
        case 0:
        case 2:
            // drawText takes the baseline's position, so the text is moved down by the font size
            // to fall inside the box.
            p.drawText(r.topLeft() + QPointF(0, font.pixelSize()), "Card holder");
            break;
        case 1:
            // Saving and restoring keeps the bold font, red pen and rotation from reaching later
            // objects.
            p.save();
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::red);
            // With the origin at the bottom left corner, the turn by -90 degrees makes the text
            // run upwards along the box.
            p.translate(r.bottomLeft());
            p.rotate(-90);
            p.drawText(QPointF(0, font.pixelSize()), "Turned");
            p.restore();
            break;
        case 3:
            p.drawText(r.topLeft() + QPointF(0, font.pixelSize()), "First line");
            p.drawText(r.topLeft() + QPointF(0, 2 * font.pixelSize()), "Second line");
            break;
        case 4:
            // Bars start every 1/80 of the width and are half that wide, so the 40 of them cover
            // the left half of the box.
            for (int bar = 0; bar < 40; ++bar)
                p.fillRect(
                    QRectF(r.left() + bar * r.width() / 80, r.top(), r.width() / 160, r.height()),
                    Qt::black);
            break;
        case 5:
            // Steps through 14 x 14 modules by two. As a row has an even number of them, each row
            // fills the same even columns: 98 modules in all.
            for (int m = 0; m < 14 * 14; m += 2)
                p.fillRect(QRectF(r.left() + (m % 14) * r.width() / 14,
                                  r.top() + (m / 14) * r.height() / 14, r.width() / 14,
                                  r.height() / 14),
                           Qt::black);
            break;
        case 6:
            p.setBrush(Qt::green);
            p.setPen(Qt::black);
            p.drawRect(r);
            break;
        case 7:
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::red, 0.5 * ppm));
            p.setOpacity(0.6);
            p.drawEllipse(r);
            // Opacity is set back by hand, as this case doesn't save the painter's state.
            p.setOpacity(1);
            break;
        default: {
            // Decoding here makes it part of each pass. at() throws if the index is absent, so the
            // map must come from a card of at least n objects.
            const gfx::Bitmap picture = gfx::DecodeJpeg(jpegs.at(i));
            p.drawImage(r, picture.Image());
            break;
        }
        }
    }
}

} // namespace lm::bench
