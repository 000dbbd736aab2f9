#pragma once
// Times our code and its peer in the same benchmark loop on the same input: every iteration
// runs both once (which one goes first alternates), and the benchmark reports the minimum and
// the median of each and their ratios (ours / peer) as counters.
#include <benchmark/benchmark.h>

#include <functional>

namespace lm::bench {

// One warm-up call of each, then the timed iterations. Register with UseManualTime(); the
// iteration time is the sum of both.
void SideBySide(benchmark::State& state, const std::function<void()>& ours,
                const std::function<void()>& peer);

// The thread count of the "threaded" comparisons: the CPUs this process may run on.
int ThreadedCount();

} // namespace lm::bench
