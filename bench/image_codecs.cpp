// BitmapToJpegStream at quality 100 (the capture's setting) and the BMP writer.
#include "engine/images/ImageFilesSave.h"
#include "platform/gfx/BmpCodec.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

using lm::gfx::Bitmap;

// Fills the picture as three bytes per pixel and converts it last, because the loop's indexing
// does not fit a 1-bit row. The first channel wraps at 256 (x = 100, y = 0 gives 300, stored as
// 44), and the second alternates 240 and 15 in squares of 16 pixels.
Bitmap Picture(int w, int h, lm::gfx::PixelFormat format) {
    Bitmap bmp(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(x * 3 + y);
            row[3 * x + 1] = static_cast<std::uint8_t>(((x / 16 + y / 16) & 1) ? 240 : 15);
            row[3 * x + 2] = static_cast<std::uint8_t>(y * 2);
        }
    }
    bmp.SetPixelFormat(format);
    return bmp;
}

void BM_BitmapToJpegStream(benchmark::State& state) {
    const Bitmap bmp = Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                               lm::gfx::PixelFormat::Bpp24);
    for (auto _ : state) {
        // Each iteration writes to a new, empty buffer, so the output does not pile up; its growth
        // is timed too.
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        benchmark::DoNotOptimize(lm::BitmapToJpegStream(bmp, 100, stream));
    }
}
BENCHMARK(BM_BitmapToJpegStream)
    ->Args({640, 398})
    ->Args({1920, 1440})
    ->Unit(benchmark::kMillisecond);

void BM_WriteBmp(benchmark::State& state) {
    // The third argument picks the format: 1 means one bit, other values 24 bits.
    const auto format =
        state.range(2) == 1 ? lm::gfx::PixelFormat::Bpp1 : lm::gfx::PixelFormat::Bpp24;
    const Bitmap bmp =
        Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), format);
    for (auto _ : state)
        benchmark::DoNotOptimize(lm::gfx::WriteBmp(bmp));
}
BENCHMARK(BM_WriteBmp)->Args({320, 199, 1})->Args({1920, 1440, 24})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
