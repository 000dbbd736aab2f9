/*
 * Builds layout files for timing runs, with the file system as the cache: a count's file is
 * generated only if it is not on disk yet. The folder's path is fixed on first use and shared by
 * the writer and the clean-up, so the clean-up belongs after the last use of any file.
 */
#pragma once
// The layouts the editor benchmarks open: N objects on a 85.60 x 53.98 mm card, texts, shapes,
// Code 39 barcode pictures and 2-of-5 controls in turn, written once per count into a private
// folder of the run.
#include "engine/layout/LayoutRecordsFile.h"
#include "engine/layout/LayoutRecordsText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace lm::bench {

inline std::filesystem::path BenchFolder() {
    static std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lm-bench-editor-XXXXXX").string();
        // There is nothing to measure without the folder, so a failure ends the process.
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline std::string BenchMm(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

inline std::filesystem::path BenchLayoutFile(int n) {
    const std::filesystem::path path = BenchFolder() / ("layout" + std::to_string(n) + ".lma");
    if (std::filesystem::exists(path))
        return path;
    AnsiStringList lines{"typcsz\tver4.12\twid85.60\thei53.98\t"};
    for (int i = 0; i < n; ++i) {
        // Objects fill a grid of 40 columns and 25 rows at 2 mm steps. Number 45 lands in column
        // 5, row 1: left 11.00, top 3.00, width 13.00, height 4.00. From number 1000 on the places
        // repeat.
        const std::string geo = "lft" + BenchMm(1 + (i % 40) * 2) + "\ttop" +
                                BenchMm(1 + (i / 40) % 25 * 2) + "\twid" + BenchMm(10 + i % 7) +
                                "\thei" + BenchMm(4 + i % 3) + "\t";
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
    WriteFileAtomically(path, JoinLayoutLines(lines));
    return path;
}

// The error code overload reports a failed removal without throwing. BenchFolder still returns the
// removed path afterwards and does not create the folder again.
inline void RemoveBenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(BenchFolder(), ec);
}

} // namespace lm::bench
