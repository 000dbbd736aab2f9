#pragma once
// Shared by the benchmarks that time one step on layouts of 500, 1,000 and 2,000 objects and
// print how the time grows with the count.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace lm::bench {

// Time per iteration in milliseconds by run name ("BM_Step/1000").
using RunTimes = std::map<std::string, double>;

inline void ObjectCountArgs(benchmark::internal::Benchmark* b) {
    for (int n : {500, 1000, 2000})
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// The console reporter, keeping each run's time to hand them to a summary after the last run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    explicit SummaryReporter(std::function<void(RunTimes&)> summary)
        : summary_(std::move(summary)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        summary_(times_);
    }

private:
    std::function<void(RunTimes&)> summary_;
    RunTimes times_;
};

// Runs the benchmarks given on the command line and then the summary.
inline void RunWithSummary(int& argc, char** argv, std::function<void(RunTimes&)> summary) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

} // namespace lm::bench
