#pragma once
// A process-wide pool of worker threads for splitting pixel work into bands. The workers are
// started once, on first use, and kept for later calls.
#include <functional>

namespace lm {

// The number of CPUs this process may run on (its CPU affinity), at least 1.
int AvailableCpuCount();

// Runs body(begin, end) over disjoint bands covering 0..count, on at most Threads threads
// (the calling thread included), and returns when every band is done. Threads <= 1 or
// count <= 1 runs body(0, count) on the calling thread. Calls from several threads at once
// are served one after the other; a body must not call ParallelBands itself. An exception
// thrown by a body is rethrown here after all bands have finished.
void ParallelBands(int count, int threads, const std::function<void(int, int)>& body);

} // namespace lm
