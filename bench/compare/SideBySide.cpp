/*
 * Runs two callables in turn under a steady clock and turns the collected seconds into counters.
 * Each iteration gives the library the sum of both times, while the separate samples go into two
 * vectors that are reduced once the loop has ended.
 */
#include "SideBySide.h"

#include "engine/images/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace lm::bench {

namespace {

double Seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's samples keep their order. Needs at least one sample; 4, 1,
// 3, 2 give (2 + 3) / 2 = 2.5.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

void SideBySide(benchmark::State& state, const std::function<void()>& ours,
                const std::function<void()>& peer) {
    ours();
    peer();
    std::vector<double> a, b;
    bool oursFirst = true;
    for (auto _ : state) {
        double ta = 0, tb = 0;
        if (oursFirst) {
            ta = Seconds(ours);
            tb = Seconds(peer);
        } else {
            tb = Seconds(peer);
            ta = Seconds(ours);
        }
        oursFirst = !oursFirst;
        a.push_back(ta);
        b.push_back(tb);
        state.SetIterationTime(ta + tb);
    }
    // Without samples min_element would return end() and Median would index an empty vector.
    if (a.empty())
        return;
    const double minA = *std::min_element(a.begin(), a.end());
    const double minB = *std::min_element(b.begin(), b.end());
    const double medA = Median(a);
    const double medB = Median(b);
    state.counters["ours_min_ms"] = minA * 1e3;
    state.counters["peer_min_ms"] = minB * 1e3;
    state.counters["ours_med_ms"] = medA * 1e3;
    state.counters["peer_med_ms"] = medB * 1e3;
    state.counters["ratio_min"] = minA / minB;
    state.counters["ratio_med"] = medA / medB;
}

int ThreadedCount() {
    return AvailableCpuCount();
}

} // namespace lm::bench
