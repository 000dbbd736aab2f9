// ResampleBitmap (Lanczos3) against libvips' vips_resize (kernel lanczos3, operation cache
// off, result written to memory) on the same pixels, with the same thread count: 1, and the
// CPUs the process may run on. vips gets the pixels as an image over our buffer, so neither
// side reads a file.
#include "SideBySide.h"
#include "TestPictures.h"
#include "VipsPeer.h"
#include "engine/images/ResampleBitmap.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using lm::gfx::Bitmap;

// The bitmap's pixels as packed rows of 3 bytes.
std::vector<std::uint8_t> Packed(const Bitmap& bmp) {
    const size_t row = static_cast<size_t>(bmp.Width()) * 3;
    std::vector<std::uint8_t> out(row * static_cast<size_t>(bmp.Height()));
    for (int y = 0; y < bmp.Height(); ++y)
        std::memcpy(out.data() + row * static_cast<size_t>(y), bmp.ScanLine(y), row);
    return out;
}

// One vips_resize into memory; returns the output size.
std::pair<int, int> VipsResize(const std::vector<std::uint8_t>& pixels, int w, int h, int factor) {
    VipsImage* in =
        vips_image_new_from_memory(pixels.data(), pixels.size(), w, h, 3, VIPS_FORMAT_UCHAR);
    if (in == nullptr)
        throw std::runtime_error(vips_error_buffer());
    VipsImage* out = nullptr;
    if (vips_resize(in, &out, 1.0 / factor, "kernel", VIPS_KERNEL_LANCZOS3, nullptr) != 0) {
        g_object_unref(in);
        throw std::runtime_error(vips_error_buffer());
    }
    size_t size = 0;
    void* memory = vips_image_write_to_memory(out, &size);
    const std::pair<int, int> result{out->Xsize, out->Ysize};
    g_free(memory);
    g_object_unref(out);
    g_object_unref(in);
    if (memory == nullptr)
        throw std::runtime_error(vips_error_buffer());
    return result;
}

void BM_ResampleVsVips(benchmark::State& state) {
    const int sw = static_cast<int>(state.range(0));
    const int sh = static_cast<int>(state.range(1));
    const int factor = static_cast<int>(state.range(2));
    const int threads = static_cast<int>(state.range(3));
    const Bitmap src = lm::bench::PhotoPicture(sw, sh);
    const std::vector<std::uint8_t> pixels = Packed(src);
    Bitmap dst(sw / factor, sh / factor);
    vips_concurrency_set(threads);
    if (VipsResize(pixels, sw, sh, factor) != std::pair{dst.Width(), dst.Height()}) {
        state.SkipWithError("vips gives another output size");
        return;
    }
    lm::bench::SideBySide(
        state, [&] { lm::ResampleBitmap(src, dst, -1, threads); },
        [&] { VipsResize(pixels, sw, sh, factor); });
    state.counters["threads"] = threads;
}

void Args(benchmark::internal::Benchmark* b) {
    for (int threads : {1, lm::bench::ThreadedCount()}) {
        b->Args({2560, 1920, 2, threads});
        b->Args({1920, 1440, 3, threads});
    }
    b->ArgNames({"w", "h", "shrink", "threads"});
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}
BENCHMARK(BM_ResampleVsVips)->Apply(Args);

} // namespace

namespace lm::bench {

bool StartVips(const char* program) {
    if (VIPS_INIT(program) != 0)
        return false;
    vips_cache_set_max(0);
    return true;
}

void StopVips() {
    vips_shutdown();
}

} // namespace lm::bench
