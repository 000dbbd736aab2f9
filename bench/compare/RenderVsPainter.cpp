// Rendering a card of 85.6 x 54 mm at 300 and 600 dpi with 10, 100 and 1000 mixed objects
// (texts, rotated and shrunk texts, memos, barcodes, DataMatrix, shapes, JPEG pictures, one
// with transparency), against one plain QPainter pass drawing the same primitives and
// decoding the same JPEGs (one file per picture object), side by side in one loop. Targets:
// a white 24-bit bitmap of the card (the target serves as the shadow), and a 1-bit bitmap
// (every record is drawn again onto a shadow bitmap).
#include "SideBySide.h"
#include "engine/render/Renderer.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/CanvasOneBit.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/text/Rounding.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kCardWidth = 85.6;
constexpr double kCardHeight = 54;
constexpr int kKinds = 10;

fs::path BenchFolder() {
    static fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "lm-bench-render-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

std::vector<std::uint8_t> MakeJpeg(int width, int height, int seed) {
    lm::gfx::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, lm::gfx::RgbColor((x * 7 + seed) & 255, (y * 5) & 255, (x + y) & 255));
    return lm::gfx::EncodeJpeg(b, 85);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Object i of a layout: a place on a 10 x 10 grid of the card, the kind by i modulo 10.
struct Place {
    double left, top, width, height;
};
Place PlaceOf(int i) {
    const double w = kCardWidth / 10;
    const double h = kCardHeight / 10;
    return {(i % 10) * w, ((i / 10) % 10) * h, w * 0.95, h * 0.95};
}

// Every picture object has a JPEG of its own.
std::string PictureName(int i) {
    return "pic" + std::to_string(i) + ".jpg";
}
bool IsPicture(int i) {
    return i % kKinds >= 8;
}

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
    default:
        return "typfim\t" + box + "rat0\ttrp1\tdat\\" + PictureName(i) + "\t";
    }
}

fs::path Layout(int n) {
    static std::map<int, fs::path> layouts;
    auto it = layouts.find(n);
    if (it != layouts.end())
        return it->second;
    const fs::path folder = BenchFolder();
    for (int i = 0; i < n; ++i) {
        if (IsPicture(i) && !fs::exists(folder / PictureName(i))) {
            const auto jpeg = MakeJpeg(320, 240, i * 40);
            WriteFile(folder / PictureName(i), std::string(jpeg.begin(), jpeg.end()));
        }
    }
    WriteFile(folder / "cards.dat", "Number\t4711-0815\r\nmemokd1\tFirst line\r\nmemokd2\tSecond "
                                    "line\r\nmemokd3\t***\r\n");
    std::string text = "typcsz\twid85.60\thei54.00\ttblcards\t\r\n";
    for (int i = 0; i < n; ++i)
        text += Record(i) + "\r\n";
    const fs::path path = folder / ("card" + std::to_string(n) + ".lma");
    WriteFile(path, text);
    layouts[n] = path;
    return path;
}

void Setup() {
    static bool done = [] {
        ::setenv("LM_HOST_DIR", BenchFolder().c_str(), 1);
        return true;
    }();
    (void)done;
}

lm::gfx::Size CardPixels(int dpi) {
    return {lm::RoundToInt(kCardWidth * dpi / 25.4), lm::RoundToInt(kCardHeight * dpi / 25.4)};
}

// The same primitives in one QPainter pass: texts (turned ones by a rotation), the bars of a
// barcode as filled rectangles, DataMatrix modules, rectangles and ellipses, and the JPEGs
// decoded and scaled into their boxes.
struct PlainPass {
    int dpi;
    int n;
    std::map<int, std::vector<std::uint8_t>> jpegs;

    PlainPass(int dpi_, int n_) : dpi(dpi_), n(n_) {
        for (int i = 0; i < n; ++i) {
            if (!IsPicture(i))
                continue;
            std::ifstream in(BenchFolder() / PictureName(i), std::ios::binary);
            jpegs[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }

    void operator()() {
        const lm::gfx::Size size = CardPixels(dpi);
        const double ppm = dpi / 25.4;
        QImage card(size.Width, size.Height, QImage::Format_RGB888);
        card.fill(Qt::white);
        QPainter p(&card);
        for (int i = 0; i < n; ++i) {
            const Place pl = PlaceOf(i);
            const QRectF r(pl.left * ppm, pl.top * ppm, pl.width * ppm, pl.height * ppm);
            QFont font("Arial");
            font.setPixelSize(std::max(1, static_cast<int>(1.5 * ppm)));
            p.setFont(font);
            switch (i % kKinds) {
            case 0:
            case 2:
                p.drawText(r.topLeft() + QPointF(0, font.pixelSize()), "Card holder");
                break;
            case 1:
                p.save();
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
                for (int bar = 0; bar < 40; ++bar)
                    p.fillRect(QRectF(r.left() + bar * r.width() / 80, r.top(), r.width() / 160,
                                      r.height()),
                               Qt::black);
                break;
            case 5:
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
                p.setOpacity(1);
                break;
            default: {
                const lm::gfx::Bitmap picture = lm::gfx::DecodeJpeg(jpegs[i]);
                p.drawImage(r, picture.Image());
                break;
            }
            }
        }
        p.end();
        benchmark::DoNotOptimize(card.bits());
    }
};

enum class Target { Raster24, OneBit };

void Compare(benchmark::State& state, Target target) {
    Setup();
    const int dpi = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const fs::path layout = Layout(n);
    const lm::gfx::Size size = CardPixels(dpi);
    PlainPass plain(dpi, n);
    bool drawn = true;
    auto ours = [&] {
        lm::gfx::Bitmap card(size.Width, size.Height,
                             target == Target::OneBit ? lm::gfx::PixelFormat::Bpp1
                                                      : lm::gfx::PixelFormat::Bpp24);
        std::unique_ptr<lm::gfx::RasterCanvas> canvas;
        if (target == Target::OneBit)
            canvas = std::make_unique<lm::gfx::OneBitCanvas>(card, dpi);
        else
            canvas = std::make_unique<lm::gfx::RasterCanvas>(card, dpi);
        canvas->SetDpi(dpi, dpi);
        drawn = drawn && lm::RenderLayoutFile(layout, canvas.get(), 2) == lm::RenderResult::Drawn;
        benchmark::DoNotOptimize(card.ScanLine(0));
    };
    lm::bench::SideBySide(state, ours, plain);
    if (!drawn)
        state.SkipWithError("not drawn");
    state.counters["objects"] = n;
}

void BM_RenderVsPainter24(benchmark::State& state) {
    Compare(state, Target::Raster24);
}
void BM_RenderVsPainter1Bit(benchmark::State& state) {
    Compare(state, Target::OneBit);
}

void Args(benchmark::internal::Benchmark* b) {
    for (int dpi : {300, 600})
        for (int n : {10, 100, 1000})
            b->Args({dpi, n});
    b->ArgNames({"dpi", "objects"});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

// One-bit targets: the small layouts, which show the cost of the one-bit canvas itself.
void OneBitArgs(benchmark::internal::Benchmark* b) {
    b->Args({300, 10})->Args({600, 10});
    b->ArgNames({"dpi", "objects"});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(BM_RenderVsPainter24)->Apply(Args);
BENCHMARK(BM_RenderVsPainter1Bit)->Apply(OneBitArgs);

} // namespace
