// Packing a layout of 10 and 1000 records with 5 JPEGs (about 100-500 KB) and 3 small BMPs
// from the host folder, against a syncing copy: the same input files read into one buffer and
// the same number of bytes written to one output file with write + fsync + rename. Both write
// into the same folder of the system's temporary folder.
#include "SideBySide.h"
#include "TestPictures.h"
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/PackedLayout.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/sys/PathMapping.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
    const char* name;
    int width;
    int height;
};

// JPEGs of about 100 to 500 KB (quality 90 of the noisy test picture), small BMPs.
constexpr Picture kJpegs[] = {{"photo1.jpg", 720, 480},
                              {"photo2.jpg", 800, 600},
                              {"photo3.jpg", 1024, 640},
                              {"photo4.jpg", 1280, 800},
                              {"photo5.jpg", 1600, 1000}};
constexpr Picture kBmps[] = {{"logo1.bmp", 64, 32}, {"logo2.bmp", 48, 48}, {"sign.bmp", 120, 40}};

// Removed with its files when the program ends.
struct Folder {
    fs::path path;
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

fs::path BenchFolder() {
    static Folder folder{[] {
        std::string pattern = (fs::temp_directory_path() / "lm-bench-pack-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        const fs::path f(pattern);
        for (const Picture& p : kJpegs) {
            const std::vector<std::uint8_t> bytes =
                lm::gfx::EncodeJpeg(lm::bench::PhotoPicture(p.width, p.height), 90);
            lm::WriteFileAtomically(
                f / p.name,
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        for (const Picture& p : kBmps)
            lm::gfx::WriteBmpFile(lm::bench::PhotoPicture(p.width, p.height), f / p.name);
        return f;
    }()};
    return folder.path;
}

// A layout of Records records: the header, the eight picture records spread over the card,
// text records for the rest.
fs::path Layout(int records) {
    static std::map<int, fs::path> layouts;
    if (auto it = layouts.find(records); it != layouts.end())
        return it->second;
    std::vector<std::string> names;
    for (const Picture& p : kJpegs)
        names.push_back(p.name);
    for (const Picture& p : kBmps)
        names.push_back(p.name);
    lm::AnsiStringList lines{"typcsz\tver4.12\twid85,60\thei54,00\ttblKunder\t"};
    const int step = std::max(1, records / static_cast<int>(names.size()));
    std::size_t picture = 0;
    for (int i = 1; i < records; ++i) {
        const std::string n = std::to_string(i);
        if (i % step == 0 && picture < names.size()) {
            lines.push_back("typfim\tlft" + n + ",00\ttop1,00\twid20,00\thei10,00\trat1\tdat\\" +
                            names[picture++]);
        } else {
            lines.push_back("typftx\tlft" + n +
                            ",00\ttop2,50\twid40,00\thei5,00\tang0\tfnmArial\tfsz2,82\tfst0\t"
                            "col0\tfxs0\tdat!!special:ft\"Kund \"!kd\"F\xE4lt " +
                            n + "\"!");
        }
    }
    while (picture < names.size())
        lines.push_back("typfim\tlft1,00\ttop1,00\twid20,00\thei10,00\trat1\tdat\\" +
                        names[picture++]);
    const fs::path path = BenchFolder() / ("layout" + std::to_string(records) + ".lma");
    lm::SaveTextLines(path, lines);
    return layouts.emplace(records, path).first->second;
}

// Reads the Size bytes of Path into Out.
void ReadInto(const fs::path& path, char* out, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t n = ::read(fd, out + filled, size - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            std::abort();
        filled += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// The syncing copy: every input read into one buffer of the packed file's size (the bytes of
// the packed header left as they are), written with one write, fsync, rename.
struct SyncingCopy {
    std::vector<fs::path> inputs;
    std::size_t outputSize = 0;
    fs::path target;

    void operator()() const {
        std::string buffer(outputSize, '\0');
        std::size_t total = 0;
        std::vector<std::size_t> sizes;
        for (const fs::path& input : inputs) {
            struct stat st {};
            if (::stat(input.c_str(), &st) != 0)
                std::abort();
            sizes.push_back(static_cast<std::size_t>(st.st_size));
            total += sizes.back();
        }
        std::size_t at = outputSize - total;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            ReadInto(inputs[i], buffer.data() + at, sizes[i]);
            at += sizes[i];
        }
        const std::string temp = target.string() + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 ||
            ::write(fd, buffer.data(), buffer.size()) != static_cast<ssize_t>(buffer.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0)
            std::abort();
    }
};

void BM_PackVsSyncedCopy(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const fs::path layout = Layout(records);
    const fs::path folder = BenchFolder();
    lm::PackSources sources;
    sources.hostDir = lm::sys::FromNativePath(folder) + "/";
    const fs::path packed = folder / ("packed" + std::to_string(records) + ".lmb");
    auto ours = [&] {
        const std::optional<std::string> text = lm::ReadFileBytes(layout);
        lm::WritePackedLayout(packed, *text, sources);
    };
    ours();

    SyncingCopy copy;
    copy.inputs.push_back(layout);
    for (const Picture& p : kJpegs)
        copy.inputs.push_back(folder / p.name);
    for (const Picture& p : kBmps)
        copy.inputs.push_back(folder / p.name);
    copy.outputSize = static_cast<std::size_t>(fs::file_size(packed));
    copy.target = folder / ("copy" + std::to_string(records) + ".lmb");

    lm::bench::SideBySide(state, ours, copy);
    state.counters["records"] = records;
    state.counters["packed_kb"] = static_cast<double>(copy.outputSize) / 1024;
    std::uintmax_t smallest = UINTMAX_MAX;
    std::uintmax_t largest = 0;
    for (const Picture& p : kJpegs) {
        smallest = std::min(smallest, fs::file_size(folder / p.name));
        largest = std::max(largest, fs::file_size(folder / p.name));
    }
    state.counters["jpeg_min_kb"] = static_cast<double>(smallest) / 1024;
    state.counters["jpeg_max_kb"] = static_cast<double>(largest) / 1024;
}

BENCHMARK(BM_PackVsSyncedCopy)
    ->Arg(10)
    ->Arg(1000)
    ->ArgName("records")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace
