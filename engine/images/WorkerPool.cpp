/*
 * Splits a range into bands and runs them on the calling thread and on workers that sleep between
 * jobs. Run publishes a job under mutex_ and raises the generation, workers claim band numbers
 * from next_, and the caller waits until pending_ reaches 0. One job runs at a time, so its fields
 * stay fixed while bands read them without the lock.
 */
#include "engine/images/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace lm {

namespace {

class Pool {
public:
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Joining happens outside the lock, because a waking worker must take mutex_ to see
        // stopping_.
        wake_.notify_all();
        for (auto& t : workers_)
            t.join();
    }

    void Run(int count, int threads, const std::function<void(int, int)>& body) {
        std::lock_guard serial(runMutex_);
        {
            std::unique_lock lock(mutex_);
            // The pool grows to the largest request so far and never shrinks; a smaller job leaves
            // some workers waiting.
            while (static_cast<int>(workers_.size()) < threads - 1)
                workers_.emplace_back([this] { Work(); });
            body_ = &body;
            count_ = count;
            bands_ = threads;
            next_ = 1; // band 0 is the caller's
            pending_ = threads;
            error_ = nullptr;
            ++generation_;
        }
        wake_.notify_all();
        RunBand(0);
        Finish();
        std::unique_lock lock(mutex_);
        // body_ points to the caller's function, so Run may not return, even after an exception,
        // before the last band has ended.
        done_.wait(lock, [this] { return pending_ == 0; });
        body_ = nullptr;
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    void RunBand(int band) {
        // Neighbouring bands share their bounds, so nothing is lost to rounding: 10 rows in 4
        // bands give 0-2, 2-5, 5-7 and 7-10. The 64-bit product can't overflow.
        const long long begin = static_cast<long long>(count_) * band / bands_;
        const long long end = static_cast<long long>(count_) * (band + 1) / bands_;
        try {
            if (begin < end)
                (*body_)(static_cast<int>(begin), static_cast<int>(end));
        } catch (...) {
            std::lock_guard lock(mutex_);
            // Only the first exception is kept; the other bands still run.
            if (!error_)
                error_ = std::current_exception();
        }
    }

    void Finish() {
        std::lock_guard lock(mutex_);
        if (--pending_ == 0)
            done_.notify_all();
    }

    void Work() {
        unsigned long long seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && next_ < bands_); });
            if (stopping_)
                return;
            // Claimed under the lock, so no band runs twice. A quick worker may take several bands
            // of one job.
            const int band = next_++;
            if (next_ >= bands_)
                seen = generation_;
            lock.unlock();
            RunBand(band);
            Finish();
            lock.lock();
        }
    }

    std::mutex runMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> workers_;
    const std::function<void(int, int)>* body_ = nullptr;
    int count_ = 0;
    int bands_ = 0;
    int next_ = 0;
    int pending_ = 0;
    unsigned long long generation_ = 0;
    std::exception_ptr error_;
    bool stopping_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

int AvailableCpuCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    // The standard allows hardware_concurrency to return 0, hence the minimum of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

void ParallelBands(int count, int threads, const std::function<void(int, int)>& body) {
    // No more bands than items, so none is empty. A single band bypasses the pool, and a count of
    // 0 never calls the body.
    threads = std::min(threads, count);
    if (threads <= 1) {
        if (count > 0)
            body(0, count);
        return;
    }
    ThePool().Run(count, threads, body);
}

} // namespace lm
