/*
 * Resizes a bitmap by filtering all source rows to the new width and then combining them to the
 * new height. The weights of both axes are computed up front and only read by the worker bands.
 * The result is built in a separate bitmap and moved into dest at the end, so source and dest may
 * be the same object.
 */
#include "engine/images/ResampleStretch.h"

#include "engine/images/ResampleContributions.h"
#include "engine/images/ResampleKernels.h"
#include "engine/images/WorkerPool.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace lm {

namespace {

using gfx::Bitmap;
using gfx::PixelFormat;

// Below this many multiply-adds a pass runs on the calling thread alone.
constexpr long long kWorkPerThread = 1 << 18;

// Allows one thread per started 262144 multiply-adds, limited by the CPUs or the request and by
// the rows. 600000 operations give 2 + 1 = 3 threads at most.
int ThreadsFor(int requested, long long work, int rows) {
    const int available = requested > 0 ? requested : AvailableCpuCount();
    return static_cast<int>(std::min<long long>({available, work / kWorkPerThread + 1, rows}));
}

} // namespace

void ResampleStretch(const Bitmap& source, Bitmap& dest, ResampleFilterFunction filter,
                     double support, int threads) {
    if (source.Empty())
        throw gfx::ImageError("Source bitmap too small");
    if (dest.Empty())
        return;
    // Noted now because dest is replaced at the end.
    const PixelFormat destFormat = dest.Format();
    Bitmap src = source; // shares pixels unless converted
    if (src.Format() != PixelFormat::Bpp24)
        src.SetPixelFormat(PixelFormat::Bpp24);
    const Bitmap& csrc = src;
    Bitmap out = Bitmap::Uninitialised(dest.Width(), dest.Height());

    const int sw = csrc.Width(), sh = csrc.Height();
    const int dw = out.Width(), dh = out.Height();
    const ResamplePairs cx = PairContributions(ComputeContributions(sw, dw, filter, support));
    const ResamplePairs cy = PairContributions(ComputeContributions(sh, dh, filter, support));

    std::vector<const std::uint8_t*> in(static_cast<size_t>(sh));
    for (int y = 0; y < sh; ++y)
        in[static_cast<size_t>(y)] = csrc.ScanLine(y);
    std::vector<std::uint8_t*> result(static_cast<size_t>(dh));
    for (int y = 0; y < dh; ++y)
        result[static_cast<size_t>(y)] = out.ScanLine(y);

    // 16-bit rows between the passes; one spare value for the wide stores, rows 32-byte aligned.
    const size_t stride = (static_cast<size_t>(dw) * 3 + 1 + 15) / 16 * 16;
    // The stride is a multiple of 16 values (32 bytes), so aligning the first row aligns them all:
    // a width of 10 needs 31 values and gets 32. The 16 extra values leave room to move base
    // forward.
    const size_t values = stride * static_cast<size_t>(sh) + 16;
    // Left uninitialised, since the horizontal pass fills each row before the vertical pass reads
    // it. storage keeps the original pointer for the release while base moves.
    std::unique_ptr<std::int16_t[]> storage(new std::int16_t[values]);
    std::vector<std::int16_t*> mid(static_cast<size_t>(sh));
    std::int16_t* base = storage.get();
    while (reinterpret_cast<std::uintptr_t>(base) % 32 != 0)
        ++base;
    for (int y = 0; y < sh; ++y)
        mid[static_cast<size_t>(y)] = base + stride * static_cast<size_t>(y);

    // Channels times rows times output columns times weights per pixel. This pass works on the
    // source height, because the rows are not yet combined.
    const long long hWork = 3LL * sh * dw * cx.pairsPerOutput * 2;
    ParallelBands(sh, ThreadsFor(threads, hWork, sh), [&](int begin, int end) {
        ResampleRowsHorizontal(in.data(), sw, mid.data(), dw, cx, begin, end);
    });
    const long long vWork = 3LL * dh * dw * cy.pairsPerOutput * 2;
    // Starts after the first ParallelBands has returned: a band here may read rows written by
    // several bands there.
    ParallelBands(dh, ThreadsFor(threads, vWork, dh), [&](int begin, int end) {
        ResampleRowsVertical(mid.data(), result.data(), dw, cy, begin, end);
    });

    if (destFormat == PixelFormat::Bpp1)
        out.SetPixelFormat(PixelFormat::Bpp1);
    out.Transparent = dest.Transparent;
    out.TransparentColor = dest.TransparentColor;
    dest = std::move(out);
}

} // namespace lm
