// ResampleBitmap with Lanczos3 on photo-sized pictures (the comparison with libvips is in
// bench_compare).
#include "engine/images/ResampleBitmap.h"

#include <benchmark/benchmark.h>


namespace {

using lm::gfx::Bitmap;

// A deterministic picture with smooth areas, edges and noise.
Bitmap TestPicture(int w, int h) {
    Bitmap bmp(w, h);
    // The fixed start value gives the same pixels in every run; the unsigned arithmetic wraps at
    // 32 bits by definition.
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top four bits give noise from 0 to 15.
            const int noise = static_cast<int>(seed >> 28);
            // Cells of 97 by 61 pixels alternate like a chessboard.
            const bool edge = ((x / 97) + (y / 61)) & 1;
            // The mask wraps bright values: 250 plus noise 10 is 260 and is stored as 4.
            row[3 * x] = static_cast<std::uint8_t>((x * 255 / w + noise) & 255);
            row[3 * x + 1] = static_cast<std::uint8_t>((y * 255 / h + noise) & 255);
            // The results stay within 215 to 230 or 20 to 35, so nothing wraps here.
            row[3 * x + 2] = static_cast<std::uint8_t>(edge ? 230 - noise : 20 + noise);
        }
    }
    return bmp;
}

void BM_ResampleLanczos3(benchmark::State& state) {
    const int sw = static_cast<int>(state.range(0));
    const int sh = static_cast<int>(state.range(1));
    const Bitmap src = TestPicture(sw, sh);
    for (auto _ : state) {
        // The target is made anew in each iteration, so its allocation is part of the time.
        Bitmap dst(sw / 2, sh / 2);
        lm::ResampleBitmap(src, dst, -1);
        benchmark::DoNotOptimize(dst.ScanLine(0));
    }
    // Items are source pixels, not target pixels.
    state.SetItemsProcessed(state.iterations() * sw * sh);
}
BENCHMARK(BM_ResampleLanczos3)
    ->Args({2560, 1920})
    ->Args({1920, 1440})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
