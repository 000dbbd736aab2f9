// ResampleBitmap with Lanczos3 on photo-sized pictures.
//   --write-picture=FILE.ppm --size=WxH   writes the benchmark's source picture and exits
//   (bench/vips_compare.sh gives the same picture to vips).
#include "engine/images/ResampleBitmap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using lm::gfx::Bitmap;

// A deterministic picture with smooth areas, edges and noise.
Bitmap TestPicture(int w, int h) {
    Bitmap bmp(w, h);
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 28);
            const bool edge = ((x / 97) + (y / 61)) & 1;
            row[3 * x] = static_cast<std::uint8_t>((x * 255 / w + noise) & 255);
            row[3 * x + 1] = static_cast<std::uint8_t>((y * 255 / h + noise) & 255);
            row[3 * x + 2] = static_cast<std::uint8_t>(edge ? 230 - noise : 20 + noise);
        }
    }
    return bmp;
}

bool WritePpm(const Bitmap& bmp, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", bmp.Width(), bmp.Height());
    std::vector<std::uint8_t> rgb(static_cast<size_t>(bmp.Width()) * 3);
    for (int y = 0; y < bmp.Height(); ++y) {
        const std::uint8_t* row = bmp.ScanLine(y);
        for (int x = 0; x < bmp.Width(); ++x) {
            rgb[3 * x] = row[3 * x + 2];
            rgb[3 * x + 1] = row[3 * x + 1];
            rgb[3 * x + 2] = row[3 * x];
        }
        std::fwrite(rgb.data(), 1, rgb.size(), f);
    }
    return std::fclose(f) == 0;
}

void BM_ResampleLanczos3(benchmark::State& state) {
    const int sw = static_cast<int>(state.range(0));
    const int sh = static_cast<int>(state.range(1));
    const Bitmap src = TestPicture(sw, sh);
    for (auto _ : state) {
        Bitmap dst(sw / 2, sh / 2);
        lm::ResampleBitmap(src, dst, -1);
        benchmark::DoNotOptimize(dst.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations() * sw * sh);
}
BENCHMARK(BM_ResampleLanczos3)
    ->Args({2560, 1920})
    ->Args({1920, 1440})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    const char* writePath = nullptr;
    int w = 2560, h = 1920;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-picture=", 16) == 0)
            writePath = argv[i] + 16;
        else if (std::strncmp(argv[i], "--size=", 7) == 0)
            std::sscanf(argv[i] + 7, "%dx%d", &w, &h);
        else
            rest.push_back(argv[i]);
    }
    if (writePath)
        return WritePpm(TestPicture(w, h), writePath) ? 0 : 1;
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
