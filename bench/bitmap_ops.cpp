// GrayScaleBitmap and MakeColorTransparent on a 2000 x 2000 picture.
#include "engine/images/BitmapOpsGray.h"
#include "engine/images/BitmapOpsTransparent.h"

#include <benchmark/benchmark.h>

namespace {

// Fills each byte from its own formula of x and y, with the cast keeping the low eight bits. At x
// = 100, y = 10 the three bytes are 710 mod 256 = 198, 30 and 100 ^ 10 = 110, so neighbouring
// pixels differ and no area is one flat colour.
lm::gfx::Bitmap Picture() {
    lm::gfx::Bitmap b(2000, 2000);
    for (int y = 0; y < b.Height(); ++y) {
        std::uint8_t* p = b.ScanLine(y);
        for (int x = 0; x < b.Width(); ++x, p += 3) {
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = static_cast<std::uint8_t>(x ^ y);
        }
    }
    return b;
}

void BM_GrayScaleBitmap(benchmark::State& state) {
    const lm::gfx::Bitmap source = Picture();
    for (auto _ : state) {
        state.PauseTiming();
        // The copy is made while the clock stands still, so that each pass starts from the same
        // coloured picture and the copying isn't counted.
        lm::gfx::Bitmap b = source;
        state.ResumeTiming();
        lm::GrayScaleBitmap(b);
        benchmark::DoNotOptimize(b.ScanLine(0));
    }
}
BENCHMARK(BM_GrayScaleBitmap)->Unit(benchmark::kMillisecond);

void BM_MakeColorTransparentWhole(benchmark::State& state) {
    const lm::gfx::Bitmap source = Picture();
    for (auto _ : state) {
        state.PauseTiming();
        lm::gfx::Bitmap b = source;
        state.ResumeTiming();
        benchmark::DoNotOptimize(lm::MakeColorTransparent(b, 0x808080, 40, -1, 0, 0));
    }
}
BENCHMARK(BM_MakeColorTransparentWhole)->Unit(benchmark::kMillisecond);

void BM_MakeColorTransparentRegion(benchmark::State& state) {
    lm::gfx::Bitmap source(2000, 2000); // one white region of four million pixels
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh white copy per pass keeps the region whole; a picture already worked on could
        // make later passes do different work.
        lm::gfx::Bitmap b = source;
        state.ResumeTiming();
        benchmark::DoNotOptimize(lm::MakeColorTransparent(b, 0xFFFFFF, 10, 1000, 1000, 2));
    }
}
BENCHMARK(BM_MakeColorTransparentRegion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
