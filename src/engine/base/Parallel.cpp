#include "engine/base/Parallel.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace mt {

void InParallel(size_t count, const std::function<void(size_t index)>& work) {
    // Starting a thread takes about as long as a few small jobs do.
    constexpr size_t LeastShare = 4;
    std::atomic<size_t> next = 0;
    const auto takeShare = [&] {
        for (size_t index = next++; index < count; index = next++) work(index);
    };
    std::vector<std::future<void>> workers;
    while (workers.size() + 1 < std::min<size_t>(count / LeastShare, std::thread::hardware_concurrency()))
        workers.push_back(std::async(std::launch::async, takeShare));
    takeShare();
    for (std::future<void>& worker : workers) worker.get();
}

} // namespace mt
