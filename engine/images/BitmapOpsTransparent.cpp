/*
 * Marks pixels near a key colour, overwrites them with exactly that colour and then declares it
 * transparent. The marks come either from testing each pixel on its own or from a region grown out
 * of a start point. Growth finishes before any pixel is overwritten, so it sees only the original
 * colours.
 */
#include "engine/images/BitmapOpsTransparent.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace lm {

namespace {

// The limit is inclusive and applies per channel: tolerance 10 around red 200 accepts 190 to 210,
// and 0 demands the exact colour. The pixel bytes are in the order blue, green, red.
struct Matcher {
    int r, g, b, tolerance;
    bool operator()(const std::uint8_t* p) const {
        return std::abs(p[2] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
               std::abs(p[0] - b) <= tolerance;
    }
};

// Breadth-first growth from (X, Y). The start pixel joins only when a neighbour's growth
// reaches it back. The queue grows as needed (a pixel is queued at most once).
std::vector<bool> GrowRegion(const gfx::Bitmap& bmp, const Matcher& match, int sx, int sy) {
    const int w = bmp.Width(), h = bmp.Height();
    // One flag per pixel, row after row, so (x, y) sits at y * w + x.
    std::vector<bool> visited(static_cast<size_t>(w) * static_cast<size_t>(h), false);
    std::vector<std::pair<int, int>> queue;
    queue.emplace_back(sx, sy);
    static constexpr int dx[] = {1, -1, 0, 0};
    static constexpr int dy[] = {0, 0, 1, -1};
    for (size_t i = 0; i < queue.size(); ++i) {
        // Copied out of the queue on purpose: emplace_back below may move its storage, which would
        // break a reference. The loop uses an index for the same reason.
        const auto [x, y] = queue[i];
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k], ny = y + dy[k];
            if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                continue;
            const size_t at =
                static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
            if (visited[at] || !match(bmp.ScanLine(ny) + 3 * nx))
                continue;
            // Marked when queued rather than when processed, so another neighbour does not queue
            // the pixel again.
            visited[at] = true;
            queue.emplace_back(nx, ny);
        }
    }
    return visited;
}

} // namespace

bool MakeColorTransparent(gfx::Bitmap& bitmap, gfx::Color color, int tolerance, int x, int y,
                          int spread) {
    try {
        // Comes first because matching and overwriting both step through three bytes per pixel.
        bitmap.SetPixelFormat(gfx::PixelFormat::Bpp24);
        const Matcher match{gfx::RedOf(color), gfx::GreenOf(color), gfx::BlueOf(color), tolerance};
        const int w = bitmap.Width(), h = bitmap.Height();
        const bool region = x > -1;
        std::vector<bool> visited;
        if (region)
            visited = GrowRegion(bitmap, match, x, y);
        // Valid only in region mode; otherwise visited stays empty.
        auto seen = [&](int px, int py) {
            return visited[static_cast<size_t>(py) * static_cast<size_t>(w) +
                           static_cast<size_t>(px)];
        };
        const std::uint8_t cb = static_cast<std::uint8_t>(match.b);
        const std::uint8_t cg = static_cast<std::uint8_t>(match.g);
        const std::uint8_t cr = static_cast<std::uint8_t>(match.r);
        for (int py = 0; py < h; ++py) {
            std::uint8_t* p = bitmap.ScanLine(py);
            for (int px = 0; px < w; ++px, p += 3) {
                bool marked;
                if (!region) {
                    marked = match(p);
                } else {
                    marked = seen(px, py);
                    // Looks outwards in a cross and stops at the first hit. It asks the grown
                    // region and not the freshly marked pixels, so the widening cannot feed
                    // itself. For a region of just (5, 5) and spread 2, (7, 5) is marked but (6,
                    // 6) is not.
                    for (int d = 1; !marked && d <= spread; ++d)
                        marked =
                            (px + d < w && seen(px + d, py)) || (px - d >= 0 && seen(px - d, py)) ||
                            (py + d < h && seen(px, py + d)) || (py - d >= 0 && seen(px, py - d));
                }
                if (marked) {
                    p[0] = cb;
                    p[1] = cg;
                    p[2] = cr;
                }
            }
        }
        bitmap.TransparentColor = color;
        bitmap.Transparent = true;
        return bitmap.Transparent;
    } catch (...) {
        return false;
    }
}

} // namespace lm
