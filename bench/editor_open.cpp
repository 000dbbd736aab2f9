// Opening a layout of 500, 1000 and 2000 objects in the editor's document and saving it,
// against rendering the same layout once onto a 300 dpi card bitmap. The objects are texts,
// shapes, barcode pictures and 2-of-5 controls in turn. Prints open+save time / render time
// per object count, and the time per object, which stays flat when the cost is linear.
#include "bench/support/ObjectCountBench.h"
#include "editor/document/LayoutDocument.h"
#include "editor/document/LayoutFiles.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"
#include "engine/render/Renderer.h"
#include "platform/gfx/Bitmap.h"
#include "platform/text/Locale.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConsoleUiService.h"
#include "platform/ui/UiService.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The static initialiser makes the folder on the first call and later calls return the same path.
// mkdtemp replaces the XXXXXX inside pattern itself, so pattern holds the real name afterwards.
fs::path BenchFolder() {
    static fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "lm-bench-editor-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

std::string Mm(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Writes the layout for n once and returns the existing file after that, so both benchmarks read
// the same bytes.
fs::path LayoutFile(int n) {
    const fs::path path = BenchFolder() / ("layout" + std::to_string(n) + ".lma");
    if (fs::exists(path))
        return path;
    lm::AnsiStringList lines{"typcsz\tver4.12\twid85.60\thei53.98\t"};
    for (int i = 0; i < n; ++i) {
        // Objects fill a grid of 40 columns and 25 rows in steps of 2, and start over after 1000
        // of them. Object 1045 lands in column 5 and row 26 % 25 = 1, which gives lft11.00 and
        // top3.00.
        const std::string geo = "lft" + Mm(1 + (i % 40) * 2) + "\ttop" + Mm(1 + (i / 40) % 25 * 2) +
                                "\twid" + Mm(10 + i % 7) + "\thei" + Mm(4 + i % 3) + "\t";
        switch (i % 4) {
        case 0:
            lines.push_back("typftx\t" + geo +
                            "ang0\tfnmArial\tfsz2.67\tfsp8\tfst0\tcol0\tfxs0\tdatText " +
                            std::to_string(i));
            break;
        case 1:
            lines.push_back("typshp\t" + geo + "bcl255\tpcl0\tpsz0.25\tknd" +
                            std::to_string(i % 6) + "\t");
            break;
        case 2:
            lines.push_back("typbam\t" + geo + "btpcode39\tang0\ttdt" + std::to_string(1000 + i) +
                            "\tdat!!special:");
            break;
        default:
            lines.push_back("typbar\t" + geo + "dig8\ttic0.75\ttin0.25\tang0\tchk1\tdat1234");
            break;
        }
    }
    lm::WriteFileAtomically(path, lm::JoinLayoutLines(lines));
    return path;
}

// The initialiser of done runs the process-wide set-up on the first call only, so each benchmark
// can call this first. console is static so that the address handed to SetUi stays valid after the
// return. The separator is a point because the generated records write their decimals that way.
void Setup() {
    static lm::ui::ConsoleUiService console;
    static bool done = [] {
        lm::SetDecimalSeparator('.');
        lm::ui::SetUi(&console);
        lm::ui::EnsureApplication();
        return true;
    }();
    (void)done;
}

void BM_EditorOpenSave(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    const fs::path in = LayoutFile(n);
    const fs::path out = BenchFolder() / ("saved" + std::to_string(n) + ".lma");
    for (auto _ : state) {
        // A new document per iteration, so no objects carry over from the last one; building and
        // destroying it is part of the measured time.
        lm::editor::LayoutDocument doc;
        if (!lm::editor::OpenLayout(doc, in).ok || !lm::editor::SaveLayout(doc, out).ok)
            state.SkipWithError("open or save failed");
        benchmark::DoNotOptimize(doc.Count());
    }
    state.counters["objects"] = n;
}

void BM_RenderOnce(benchmark::State& state) {
    Setup();
    const int n = static_cast<int>(state.range(0));
    const fs::path in = LayoutFile(n);
    for (auto _ : state) {
        // The card at 300 dpi: 85.60 * 300 / 25.4 is about 1011 pixels and 53.98 * 300 / 25.4
        // about 638.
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
    // With an error_code remove_all reports a failure there instead of throwing, so a failed
    // clean-up does not change the exit status.
    std::error_code ec;
    fs::remove_all(BenchFolder(), ec);
    return 0;
}
