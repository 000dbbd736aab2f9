// Barcodes drawn at print resolution: a Code 128 symbol of 40 characters over 2400 pixels and
// a 52 x 52 DataMatrix over 1040 pixels, onto a white bitmap.
#include "engine/barcodes/Barcode.h"
#include "engine/barcodes/DataMatrix.h"
#include "platform/gfx/CanvasRaster.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DrawBarcodeCode128(benchmark::State& state) {
    lm::gfx::Bitmap bitmap(2400, 300);
    const lm::AnsiString text = "Lumora card 0123456789 ABCDEFGHIJ klmnop";
    for (auto _ : state) {
        lm::DrawBarcodeToBitmap(text, lm::BarcodeCode128, static_cast<int>(state.range(0)), bitmap);
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
}
BENCHMARK(BM_DrawBarcodeCode128)->Arg(0)->Arg(90)->Unit(benchmark::kMicrosecond);

void BM_DrawDataMatrix(benchmark::State& state) {
    lm::gfx::Bitmap bitmap(1040, 1040);
    const lm::AnsiString text(200, 'Q');
    for (auto _ : state) {
        lm::gfx::RasterCanvas canvas(bitmap);
        benchmark::DoNotOptimize(lm::DrawDataMatrix(text, canvas, 52, 52, 0, 0, 1040, 1040));
    }
}
BENCHMARK(BM_DrawDataMatrix)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
