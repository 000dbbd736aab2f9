// Pixel work split into bands: every index done once, on the calling thread when one thread
// is asked for, and a band's exception reaching the caller after the other bands are done.
#include "engine/images/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <sched.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace lm {
namespace {

TEST(WorkerPool, EveryIndexIsInExactlyOneBand) {
    for (int threads : {0, 1, 2, 4, 16})
        for (int count : {0, 1, 2, 7, 100}) {
            std::vector<std::atomic<int>> done(static_cast<std::size_t>(count));
            std::atomic<int> calls{0};
            ParallelBands(count, threads, [&](int begin, int end) {
                ++calls;
                ASSERT_LE(0, begin);
                ASSERT_LT(begin, end);
                ASSERT_LE(end, count);
                for (int i = begin; i < end; ++i)
                    ++done[static_cast<std::size_t>(i)];
            });
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(done[static_cast<std::size_t>(i)], 1)
                    << i << " of " << count << " on " << threads << " threads";
            EXPECT_LE(calls, std::max(count, 0)) << count;
            if (count == 0) {
                EXPECT_EQ(calls, 0);
            }
        }
}

// The count follows the CPUs the caller may run on, not the CPUs of the machine. The
// affinity is narrowed on a thread of the test's own, so nothing else is affected.
TEST(WorkerPool, TheCpuCountIsTheCpusTheCallerMayUse) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all))
            cpus.push_back(cpu);
    EXPECT_EQ(AvailableCpuCount(), static_cast<int>(cpus.size()));
    for (std::size_t allowed : {std::size_t{1}, std::size_t{2}}) {
        if (allowed > cpus.size())
            continue;
        int counted = 0;
        std::thread([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (std::size_t i = 0; i < allowed; ++i)
                CPU_SET(cpus[i], &some);
            if (sched_setaffinity(0, sizeof some, &some) == 0)
                counted = AvailableCpuCount();
        }).join();
        EXPECT_EQ(counted, static_cast<int>(allowed));
    }
}

TEST(WorkerPool, OneThreadRunsTheWholeRangeOnTheCaller) {
    for (int threads : {-1, 0, 1}) {
        std::vector<std::pair<int, int>> bands;
        std::thread::id where;
        ParallelBands(10, threads, [&](int begin, int end) {
            bands.emplace_back(begin, end);
            where = std::this_thread::get_id();
        });
        EXPECT_EQ(bands, (std::vector<std::pair<int, int>>{{0, 10}})) << threads;
        EXPECT_EQ(where, std::this_thread::get_id()) << threads;
    }
}

TEST(WorkerPool, AFailingBandIsRethrownAfterTheOthersAreDone) {
    for (int round = 0; round < 2; ++round) { // the pool serves again afterwards
        std::vector<std::atomic<int>> done(64);
        EXPECT_THROW(ParallelBands(64, 4,
                                   [&](int begin, int end) {
                                       for (int i = begin; i < end; ++i)
                                           ++done[static_cast<std::size_t>(i)];
                                       if (begin == 0)
                                           throw std::runtime_error("band failed");
                                   }),
                     std::runtime_error);
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(done[static_cast<std::size_t>(i)], 1) << i;
    }
    int sum = 0;
    std::mutex lock;
    ParallelBands(10, 4, [&](int begin, int end) {
        std::lock_guard guard(lock);
        for (int i = begin; i < end; ++i)
            sum += i;
    });
    EXPECT_EQ(sum, 45);
}

} // namespace
} // namespace lm
