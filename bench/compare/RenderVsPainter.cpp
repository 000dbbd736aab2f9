// Rendering a card of 85.6 x 54 mm at 300 and 600 dpi with 10, 100 and 1000 mixed objects
// (texts, rotated and shrunk texts, memos, barcodes, DataMatrix, shapes, JPEG pictures, one
// with transparency), against one plain QPainter pass drawing the same primitives (the turned
// texts bold and red, as the layout has them) and decoding the same JPEGs (one file per picture
// object), side by side in one loop. Targets: a white 24-bit bitmap of the card (the target serves
// as the shadow), and a 1-bit bitmap (the records are drawn again onto a shadow bitmap where the
// transparent picture reads it).
#include "MixedCard.h"
#include "SideBySide.h"
#include "engine/render/Renderer.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/CanvasOneBit.h"
#include "platform/gfx/CanvasRaster.h"
#include "platform/text/Rounding.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

using lm::bench::kMixedCardHeightMm;
using lm::bench::kMixedCardWidthMm;

lm::gfx::Size CardPixels(int dpi) {
    return {lm::RoundToInt(kMixedCardWidthMm * dpi / 25.4),
            lm::RoundToInt(kMixedCardHeightMm * dpi / 25.4)};
}

// The card's primitives in one QPainter pass onto a white 24-bit image.
struct PlainPass {
    int dpi;
    int n;
    std::map<int, std::vector<std::uint8_t>> jpegs;

    PlainPass(int dpi_, int n_) : dpi(dpi_), n(n_), jpegs(lm::bench::MixedCardJpegs(n_)) {}

    void operator()() {
        const lm::gfx::Size size = CardPixels(dpi);
        QImage card(size.Width, size.Height, QImage::Format_RGB888);
        card.fill(Qt::white);
        QPainter p(&card);
        lm::bench::DrawMixedCard(p, n, dpi / 25.4, jpegs);
        p.end();
        benchmark::DoNotOptimize(card.bits());
    }
};

enum class Target { Raster24, OneBit };

void Compare(benchmark::State& state, Target target) {
    const int dpi = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    const fs::path layout = lm::bench::MixedCardLayout(n);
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
