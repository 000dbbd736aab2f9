// Reading and writing packed layouts of 500, 1000 and 2000 records with 20 embedded
// pictures of 1 MB each, against a plain copy of the same file.
#include "engine/layout/ImageStore.h"
#include "engine/layout/LayoutReadingFiles.h"
#include "engine/layout/LayoutReadingImages.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/PackedLayout.h"
#include "platform/sys/PathMapping.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 20;
constexpr std::size_t kPictureBytes = 1 << 20;

// What the benchmarks share for one record count: the same lines saved as text and as a packed
// file.
struct Fixture {
    fs::path folder;
    fs::path plain;  // the record text
    fs::path packed; // the packed file
    lm::AnsiStringList lines;
};

fs::path BenchFolder() {
    static fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "lm-bench-layouts-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        for (int i = 0; i < kPictures; ++i) {
            // Each picture is one repeated letter behind the two signature bytes of a BMP, with no
            // real header or pixels. The letters differ, so no two pictures have the same content.
            std::string bytes(kPictureBytes, static_cast<char>('A' + i));
            bytes[0] = 'B';
            bytes[1] = 'M';
            lm::WriteFileAtomically(fs::path(pattern) / ("pic" + std::to_string(i) + ".bmp"),
                                    bytes);
        }
        return fs::path(pattern);
    }();
    return folder;
}

// Builds the files on the first call for a count. The returned reference stays valid when other
// counts are added, because std::map does not move its elements.
const Fixture& FixtureFor(int records) {
    static std::map<int, Fixture> fixtures;
    auto it = fixtures.find(records);
    if (it != fixtures.end()) {
        return it->second;
    }
    Fixture f;
    f.folder = BenchFolder();
    f.lines.push_back("typcsz\tver4.12\twid85,60\thei54,00\ttblKunder\t");
    // Spreads the pictures evenly among the records: 500 / 20 = 25 puts them at 0, 25 and so on to
    // 475. records must be at least kPictures, or step is 0 and the modulo below divides by zero.
    int step = records / kPictures;
    for (int i = 0; i < records; ++i) {
        std::string n = std::to_string(i);
        // The second test stops at twenty pictures when the count does not divide evenly: with 510
        // records, i = 500 gives 500 / 25 = 20 and becomes a text.
        if (i % step == 0 && i / step < kPictures) {
            f.lines.push_back("typfim\tlft" + n + ",00\ttop1,00\twid20,00\thei10,00\trat1\tdat" +
                              lm::sys::FromNativePath(f.folder) + "/pic" +
                              std::to_string(i / step) + ".bmp");
        } else {
            f.lines.push_back("typftx\tlft" + n +
                              ",00\ttop2,50\twid40,00\thei5,00\tang0\t"
                              "fnmArial\tfsz2,82\tfst0\tcol0\tfxs0\tdat!!special:ft\"Kund \"!"
                              "kd\"F\xE4lt " +
                              n + "\"!");
        }
    }
    f.plain = f.folder / ("plain" + std::to_string(records) + ".lmb");
    f.packed = f.folder / ("packed" + std::to_string(records) + ".lmb");
    // The packed file starts as the same text and is then packed in place; the plain one stays
    // text, as the source that BM_PackLayoutFile copies from.
    lm::SaveTextLines(f.packed, f.lines);
    lm::PackLayoutFile(f.packed, {});
    lm::SaveTextLines(f.plain, f.lines);
    return fixtures.emplace(records, std::move(f)).first->second;
}

void BM_PackLayoutFile(benchmark::State& state) {
    const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
    fs::path target = f.folder / "write.lmb";
    for (auto _ : state) {
        // Packing replaces the target's content, so each iteration has to begin with a fresh copy
        // of the text. That copy is part of the measured time.
        fs::copy_file(f.plain, target, fs::copy_options::overwrite_existing);
        lm::PackLayoutFile(target, {});
    }
    // After the loop the target holds the packed result, so the throughput counts bytes of output,
    // pictures included, not bytes of record text.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(target)));
    // The record count is the N of the fitted curve. The twenty pictures are the same at each
    // count, so the growth comes from the records.
    state.SetComplexityN(state.range(0));
}

void BM_ReadPackedLayout(benchmark::State& state) {
    const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
    // One store serves all iterations and is built outside the loop, so its construction is not
    // timed.
    lm::ImageStore store(f.folder);
    for (auto _ : state) {
        lm::AnsiStringList lines;
        lm::ReadPackedLayout(f.packed, lines, store);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(f.packed)));
    state.SetComplexityN(state.range(0));
}

void BM_LoadPackedLayout(benchmark::State& state) {
    const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lm::AnsiStringList lines;
        // Unlike the store in BM_ReadPackedLayout, the cache is new in each iteration, so no
        // pictures are left in it from the one before.
        lm::EmbeddedImageCache cache;
        lm::LoadPackedLayout(f.packed, lines, cache);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(f.packed)));
    state.SetComplexityN(state.range(0));
}

// The yardstick for the two readers: it moves the same packed bytes without parsing them, and
// reports its throughput over the same file size.
void BM_CopyFile(benchmark::State& state) {
    const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
    fs::path target = f.folder / "copy.lmb";
    for (auto _ : state) {
        fs::copy_file(f.packed, target, fs::copy_options::overwrite_existing);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(fs::file_size(f.packed)));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_PackLayoutFile)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ReadPackedLayout)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_LoadPackedLayout)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_CopyFile)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // Removes the pictures, the fixtures and the benchmarks' targets together, as they all lie in
    // this folder. It has to wait until the benchmarks are done, since the fixtures are reused
    // between runs.
    fs::remove_all(BenchFolder(), ec);
    return 0;
}
