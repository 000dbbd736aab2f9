// Reading plain and packed layout files of 1 to 32 MB in three shapes: ordinary records, lines
// of the longest length a record may have, and empty lines. Beside the time, "peak/file" is
// the most memory the read held at once (allocations counted in this program) divided by the
// file's size: it should stay a small constant however large the file.
#include "engine/layout/LayoutReadingFiles.h"
#include "engine/layout/LayoutReadingImages.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/PackedLayout.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>

namespace {

// Bytes now held through operator new, and the highest such figure since g_peak was last reset.
// Both are atomic because any thread may allocate.
std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_peak{0};

// Adds the block's usable size rather than the requested one, since Uncounted can ask malloc for
// the same figure again and needs no stored size. A null pointer becomes bad_alloc, as callers of
// operator new expect.
void Counted(void* p) {
    if (!p)
        throw std::bad_alloc();
    const auto now = g_current += static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t peak = g_peak.load();
    // A failed exchange loads the newer peak into peak, so the loop ends once this value is stored
    // or another thread has stored one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void Uncounted(void* p) {
    if (p) {
        g_current -= static_cast<std::int64_t>(malloc_usable_size(p));
        std::free(p);
    }
}

} // namespace

void* operator new(std::size_t size) {
    // malloc(0) may return null, which Counted would take for a failure, so an empty request asks
    // for one byte.
    void* p = std::malloc(size ? size : 1);
    Counted(p);
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Uncounted(p);
}

namespace {

namespace fs = std::filesystem;

std::string Records(std::size_t bytes) {
    std::string text = "typcsz\twid85.60\thei54.00\t\r\n";
    while (text.size() < bytes)
        text += "typftx\ttop35\tlft5\twid70\thei10\tfnmArial\tfsz5\tdatText of a record\t\r\n";
    return text;
}

// The prefix is 10 characters with its tab, so each line has exactly kMaxLayoutLineLength
// characters before the line break.
std::string LongestLines(std::size_t bytes) {
    const std::string line = "typftx\tdat" + std::string(lm::kMaxLayoutLineLength - 10, 'x');
    std::string text;
    while (text.size() < bytes)
        text += line + "\r\n";
    return text;
}

// One byte is one line here, so the cap keeps the file within the permitted number of lines.
std::string EmptyLines(std::size_t bytes) {
    return std::string(std::min(bytes, lm::kMaxLayoutLines), '\n');
}

fs::path WriteFixture(const std::string& name, const std::string& bytes) {
    const fs::path file = fs::temp_directory_path() / ("lm-bench-" + name);
    lm::WriteFileAtomically(file, bytes);
    return file;
}

template <std::string (*Make)(std::size_t), bool Packed> void Read(benchmark::State& state) {
    std::string bytes = Make(static_cast<std::size_t>(state.range(0)));
    // Packing comes before size is taken, so for packed files the ratio and the throughput refer
    // to the packed bytes.
    if (Packed)
        bytes = lm::PackLayout(bytes, {});
    // The name holds the size and the kind but not the shape, so shapes of equal size use the same
    // path one after another; each run writes the file anew and removes it at the end.
    const fs::path file =
        WriteFixture(std::to_string(state.range(0)) + (Packed ? ".lmb" : ".lma"), bytes);
    const double size = static_cast<double>(bytes.size());
    bytes = std::string();
    std::int64_t worst = 0;
    for (auto _ : state) {
        // Memory already held is the baseline: with 5 MB before and a peak of 8 MB, the read
        // counts as 3 MB.
        const std::int64_t before = g_current.load();
        g_peak = before;
        {
            lm::AnsiStringList lines;
            lm::EmbeddedImageCache images;
            lm::OpenLayoutFile(file, lines, images);
            benchmark::DoNotOptimize(lines);
        }
        worst = std::max(worst, g_peak.load() - before);
    }
    fs::remove(file);
    state.counters["peak/file"] = static_cast<double>(worst) / size;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void Sizes(benchmark::internal::Benchmark* b) {
    // Gives 1, 4, 16 and 32 MB: steps of four, with the upper end added.
    b->RangeMultiplier(4)->Range(1 << 20, 32 << 20)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Read<Records, false>)->Apply(Sizes);
BENCHMARK(Read<Records, true>)->Apply(Sizes);
BENCHMARK(Read<LongestLines, false>)->Apply(Sizes);
BENCHMARK(Read<LongestLines, true>)->Apply(Sizes);
BENCHMARK(Read<EmptyLines, false>)->Arg(1 << 20);

} // namespace

BENCHMARK_MAIN();
