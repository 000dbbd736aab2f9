// Opening a layout of 500, 1000 and 2000 objects in the editor's document and saving it,
// against rendering the same layout once onto a 300 dpi card bitmap. The objects are texts,
// shapes, barcode pictures and 2-of-5 controls in turn. Prints open+save time / render time
// per object count, and the time per object, which stays flat when the cost is linear.
#include "bench/support/BenchLayouts.h"
#include "bench/support/EditorBench.h"
#include "bench/support/ObjectCountBench.h"
#include "engine/render/Renderer.h"
#include "platform/gfx/Bitmap.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_EditorOpenSave(benchmark::State& state) {
    lm::bench::SetupEditorBench();
    const int n = static_cast<int>(state.range(0));
    const fs::path in = lm::bench::BenchLayoutFile(n);
    const fs::path out = lm::bench::BenchFolder() / ("saved" + std::to_string(n) + ".lma");
    for (auto _ : state)
        if (!lm::bench::OpenAndSave(in, out))
            state.SkipWithError("open or save failed");
    state.counters["objects"] = n;
}

void BM_RenderOnce(benchmark::State& state) {
    lm::bench::SetupEditorBench();
    const int n = static_cast<int>(state.range(0));
    const fs::path in = lm::bench::BenchLayoutFile(n);
    for (auto _ : state) {
        lm::gfx::Bitmap card(1011, 638);
        lm::RenderLayoutFile(in, card, 0, 300);
        benchmark::DoNotOptimize(card.Width());
    }
    state.counters["objects"] = n;
}

BENCHMARK(BM_EditorOpenSave)->Apply(lm::bench::ObjectCountArgs);
BENCHMARK(BM_RenderOnce)->Apply(lm::bench::ObjectCountArgs);

// Looks the times up by benchmark name and argument, such as BM_RenderOnce/500. A count without a
// render time is passed over, which also keeps the ratio from dividing by zero. Times are in
// milliseconds, so 50 ms for 1000 objects prints as 50 us/object.
void PrintSummary(lm::bench::RunTimes& times) {
    for (int n : {500, 1000, 2000}) {
        const std::string suffix = "/" + std::to_string(n);
        const double edit = times["BM_EditorOpenSave" + suffix];
        const double render = times["BM_RenderOnce" + suffix];
        if (render > 0)
            std::printf("objects %d: open+save %.2f ms (%.1f us/object), render %.2f ms, "
                        "ratio %.2f\n",
                        n, edit, edit * 1000 / n, render, edit / render);
    }
}

} // namespace

int main(int argc, char** argv) {
    lm::bench::RunWithSummary(argc, argv, PrintSummary);
    lm::bench::RemoveBenchFolder();
    return 0;
}
