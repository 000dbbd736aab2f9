// Filling the layout choice's thumbnails for folders of 50 and 200 layouts inside a running
// event loop: time per file, and the largest gap between two passes of the event loop
// (how long the window could not answer). Prints the per-file cost of 200 against 50.
#include "editor/dialogs/dlgPreViewLayouts.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/EventBarrier.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A card with a few objects of the kinds a layout holds: shapes, texts, a barcode.
std::string LayoutText(int i) {
    // Lengths are written with a decimal comma, a tab ends each field and CR LF ends each record,
    // so the file must be written in binary mode to keep those bytes.
    std::string t = "typcsz\twid85,60\thei54,00\t\r\n";
    // The fill colour shifts by one with each file, so no two layouts in a folder hold the same
    // shape record.
    t += "typshp\ttop2\tlft2\twid81\thei50\tbcl" + std::to_string(0x204080 + i) +
         "\tpcl0\tpsz0,5\t\r\n";
    // The four text rows lie 8 apart, with tops at 6, 14, 22 and 30, which leaves the barcode its
    // own row at 40.
    for (int r = 0; r < 4; ++r)
        t += "typtxt\ttop" + std::to_string(6 + r * 8) +
             "\tlft6\twid60\thei6\tfntArial\tfsz9\tdatKort " + std::to_string(i) + " rad " +
             std::to_string(r) + "\t\r\n";
    t += "typbam\ttop40\tlft50\twid30\thei10\tbtpcode128\tdat" + std::to_string(100000 + i) +
         "\t\r\n";
    return t;
}

// Writes the folder for a count on the first request and keeps its path in a static map, so a
// repeated run with the same count reads the same files again.
fs::path FolderOf(int count) {
    static std::map<int, fs::path> folders;
    auto it = folders.find(count);
    if (it != folders.end())
        return it->second;
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // that outlives the call.
    std::string pattern = (fs::temp_directory_path() / "lm-bench-choice-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    for (int i = 0; i < count; ++i) {
        // Zero-padded numbers make name order equal to number order: 7 gives k0007.lmm, which
        // sorts before k0010.lmm.
        char name[32];
        std::snprintf(name, sizeof name, "k%04d.lmm", i);
        std::ofstream(fs::path(pattern) / name, std::ios::binary) << LayoutText(i);
    }
    return folders[count] = fs::path(pattern);
}

struct Figures {
    double msPerFile = 0;
    double maxGapMs = 0;
};
std::map<int, Figures> results;

// The folder is prepared ahead of the measured loop. Each round then fills a fresh dialog while a
// zero-interval timer ticks in the same event loop; the longest pause between two ticks is the
// time in which the window was blocked.
void BM_FillThumbnails(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const lm::AnsiString folder = lm::Utf8ToAnsi(FolderOf(count).string());
    double maxGap = 0;
    double totalMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        lm::editor::TdlgPreViewLayouts dialog;
        dialog.SetFolder(folder);
        dialog.SetMask("*.lmm");
        dialog.show();
        QEventLoop loop;
        QTimer heartbeat;
        heartbeat.setInterval(0);
        Clock::time_point last = Clock::now();
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            maxGap =
                std::max(maxGap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            // Tested after the gap is recorded, so the pass that finishes the filling still
            // counts.
            if (!dialog.Filling())
                loop.quit();
        });
        const Clock::time_point start = Clock::now();
        dialog.FillLayoutThumbnails();
        // The gap clock starts anew here: the call itself counts in the total time, while the gaps
        // cover only the event loop.
        last = Clock::now();
        heartbeat.start();
        loop.exec();
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++rounds;
        if (dialog.ThumbnailCount() != count)
            state.SkipWithError("not every thumbnail was added");
        for (int i = 0; i < dialog.ThumbnailCount(); ++i)
            if (dialog.IsBrokenThumbnail(i))
                state.SkipWithError("a layout was not drawn");
    }
    // Time is averaged over the rounds and then over the files: 600 ms in 3 rounds of 50 files
    // gives 4 ms per file. The gap is the worst of all rounds, not an average.
    Figures& f = results[count];
    f.msPerFile = totalMs / rounds / count;
    f.maxGapMs = maxGap;
    state.counters["ms_per_file"] = f.msPerFile;
    state.counters["max_gap_ms"] = maxGap;
}
BENCHMARK(BM_FillThumbnails)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment. Qt reads the variable
    // when the application object is built, so this has to come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    lm::ui::GuardedApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A filter on the command line can leave out a count, and indexing the map would then add an
    // entry of zeros and divide by it.
    if (results.count(50) && results.count(200)) {
        std::printf("per-file cost, 200 layouts against 50: %.2f (1.00 is linear)\n",
                    results[200].msPerFile / results[50].msPerFile);
        std::printf("largest event-loop gap while filling 200 layouts: %.1f ms\n",
                    results[200].maxGapMs);
    }
    return 0;
}
