#include "engine/images/ResampleStretch.h"

#include "engine/images/ResampleContributions.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace lm {

namespace {

using gfx::Bitmap;
using gfx::PixelFormat;

constexpr int kRound = 1 << (kResampleWeightBits - 1);

inline std::uint8_t Clamp8(int v) {
    v >>= kResampleWeightBits;
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Runs body(begin, end) over 0..n in a few threads when the work is large.
template <class Body> void ForRows(int n, long long work, const Body& body) {
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const int threads = static_cast<int>(
        std::min<long long>({static_cast<long long>(std::min(hw, 8u)), work / (1 << 18) + 1, n}));
    if (threads <= 1) {
        body(0, n);
        return;
    }
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    const int step = (n + threads - 1) / threads;
    for (int t = 1; t < threads; ++t) {
        const int begin = t * step;
        const int end = std::min(n, begin + step);
        if (begin < end)
            pool.emplace_back([&body, begin, end] { body(begin, end); });
    }
    body(0, std::min(n, step));
    for (auto& th : pool)
        th.join();
}

// Rows of 3-byte pixels, addressed by index.
struct Rows {
    std::vector<std::uint8_t*> row;
    int width = 0;
};

void HorizontalPass(const Rows& src, Rows& dst, const ResampleContributions& c) {
    const int dstW = dst.width;
    const int taps = c.taps;
    ForRows(static_cast<int>(src.row.size()), static_cast<long long>(src.row.size()) * dstW * taps,
            [&](int begin, int end) {
                for (int y = begin; y < end; ++y) {
                    const std::uint8_t* in = src.row[static_cast<size_t>(y)];
                    std::uint8_t* out = dst.row[static_cast<size_t>(y)];
                    for (int x = 0; x < dstW; ++x) {
                        const std::int16_t* w = &c.weights[static_cast<size_t>(x) * taps];
                        const std::uint8_t* s = in + 3 * c.first[static_cast<size_t>(x)];
                        const int n = c.count[static_cast<size_t>(x)];
                        int b = kRound, g = kRound, r = kRound;
                        for (int k = 0; k < n; ++k) {
                            b += s[3 * k] * w[k];
                            g += s[3 * k + 1] * w[k];
                            r += s[3 * k + 2] * w[k];
                        }
                        out[3 * x] = Clamp8(b);
                        out[3 * x + 1] = Clamp8(g);
                        out[3 * x + 2] = Clamp8(r);
                    }
                }
            });
}

void VerticalPass(const Rows& src, Rows& dst, const ResampleContributions& c) {
    const int bytes = dst.width * 3;
    const int dstH = static_cast<int>(dst.row.size());
    ForRows(dstH, static_cast<long long>(dstH) * dst.width * c.taps, [&](int begin, int end) {
        std::vector<int> acc(static_cast<size_t>(bytes));
        for (int y = begin; y < end; ++y) {
            std::fill(acc.begin(), acc.end(), kRound);
            const std::int16_t* w = &c.weights[static_cast<size_t>(y) * c.taps];
            const int first = c.first[static_cast<size_t>(y)];
            const int n = c.count[static_cast<size_t>(y)];
            int* a = acc.data();
            for (int k = 0; k < n; ++k) {
                const std::uint8_t* in = src.row[static_cast<size_t>(first + k)];
                const int wk = w[k];
                for (int i = 0; i < bytes; ++i)
                    a[i] += in[i] * wk;
            }
            std::uint8_t* out = dst.row[static_cast<size_t>(y)];
            for (int i = 0; i < bytes; ++i)
                out[i] = Clamp8(a[i]);
        }
    });
}

Rows RowsOf(Bitmap& bmp) {
    Rows r;
    r.width = bmp.Width();
    r.row.resize(static_cast<size_t>(bmp.Height()));
    for (int y = 0; y < bmp.Height(); ++y)
        r.row[static_cast<size_t>(y)] = bmp.ScanLine(y);
    return r;
}

Rows Buffer(std::vector<std::uint8_t>& storage, int width, int height) {
    const size_t stride = static_cast<size_t>(width) * 3;
    storage.resize(stride * static_cast<size_t>(height));
    Rows r;
    r.width = width;
    r.row.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        r.row[static_cast<size_t>(y)] = storage.data() + stride * static_cast<size_t>(y);
    return r;
}

} // namespace

void ResampleStretch(const Bitmap& source, Bitmap& dest, ResampleFilterFunction filter,
                     double support) {
    if (source.Empty())
        throw gfx::ImageError("Source bitmap too small");
    if (dest.Empty())
        return;
    const PixelFormat destFormat = dest.Format();
    Bitmap src = source; // shares pixels unless converted
    if (src.Format() != PixelFormat::Bpp24)
        src.SetPixelFormat(PixelFormat::Bpp24);
    const Bitmap& csrc = src;
    Bitmap out(dest.Width(), dest.Height(), PixelFormat::Bpp24);

    const int sw = csrc.Width(), sh = csrc.Height();
    const int dw = out.Width(), dh = out.Height();
    const auto cx = ComputeContributions(sw, dw, filter, support);
    const auto cy = ComputeContributions(sh, dh, filter, support);

    Rows in;
    in.width = sw;
    in.row.resize(static_cast<size_t>(sh));
    for (int y = 0; y < sh; ++y)
        in.row[static_cast<size_t>(y)] = const_cast<std::uint8_t*>(csrc.ScanLine(y));
    Rows result = RowsOf(out);

    std::vector<std::uint8_t> storage;
    const long long costHFirst = 1LL * sh * dw * cx.taps + 1LL * dh * dw * cy.taps;
    const long long costVFirst = 1LL * dh * sw * cy.taps + 1LL * dh * dw * cx.taps;
    if (costHFirst <= costVFirst) {
        Rows mid = Buffer(storage, dw, sh);
        HorizontalPass(in, mid, cx);
        VerticalPass(mid, result, cy);
    } else {
        Rows mid = Buffer(storage, sw, dh);
        VerticalPass(in, mid, cy);
        HorizontalPass(mid, result, cx);
    }
    if (destFormat == PixelFormat::Bpp1)
        out.SetPixelFormat(PixelFormat::Bpp1);
    out.Transparent = dest.Transparent;
    out.TransparentColor = dest.TransparentColor;
    dest = std::move(out);
}

} // namespace lm
