/*
 * InParallel is run with nested, simultaneous, failing and low-priority calls to check what its
 * callers rely on. Each index runs exactly once, the call returns only when its jobs are done, and
 * an exception reaches the caller. Counts are kept in atomics or under a mutex, since jobs of one
 * call run on several threads.
 */
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/base/Parallel.h"
#include "engine/base/Worker.h"
#include "support/Test.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace mt::test {
namespace {

TEST(Parallel, EachIndexRunsOnceAlsoFromSeveralCallersAndWithinAJob) {
    // Calls that start inside another's jobs, and from several threads at once, share the same helpers.
    constexpr size_t Outer = 24, Inner = 50;
    // The size is fixed on construction, because atomics cannot be moved by a growing vector. They
    // all start at zero.
    std::vector<std::atomic<int>> runs(Outer * Inner);
    // Each pair of indices has a counter of its own: outer 2 and inner 5 count at 2 * 50 + 5 =
    // 105.
    const auto nest = [&] {
        InParallel(Outer,
                   [&](size_t outer) { InParallel(Inner, [&](size_t inner) { ++runs[outer * Inner + inner]; }); });
    };
    {
        // The threads join when this block ends, so the counters are final when they are read.
        // Three callers make 3 runs for each index.
        std::vector<std::jthread> callers;
        for (int i = 0; i < 3; ++i) callers.emplace_back(nest);
    }
    for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i], 3) << i;

    for (const size_t count : {0u, 1u, 2u, 1000u}) {
        std::atomic<size_t> sum = 0;
        // Adding index + 1 makes index 0 count too: two jobs give 1 + 2 = 3, and no jobs give 0.
        InParallel(count, [&](size_t index) { sum += index + 1; });
        EXPECT_EQ(sum, count * (count + 1) / 2) << count;
    }
}

TEST(Parallel, AFailureIsThrownToTheCallerAfterTheOtherJobsFinish) {
    for (const size_t count : {1u, 64u}) {
        std::atomic<size_t> finished = 0;
        EXPECT_THROW(InParallel(count,
                                [&](size_t index) {
                                    // Of 64 jobs number 32 fails, and a single job fails itself,
                                    // which leaves 63 and 0 to finish.
                                    if (index == count / 2) throw std::runtime_error("broken");
                                    // The pause makes it likely that other jobs are still at work
                                    // when the exception is thrown.
                                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                                    ++finished;
                                }),
                     std::runtime_error);
        EXPECT_EQ(finished, count - 1) << "the caller returns only when all the others are done";
    }
}

#ifdef __linux__
TEST(Parallel, TheJobsOfAThreadThatYieldsRunAtItsPriority) {
    // On Linux niceness belongs to a thread, so the thread's own id is asked for and not the
    // process's.
    const auto niceness = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
    const auto seen = [&] {
        std::mutex mutex;
        std::set<int> values;
        InParallel(64, [&](size_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            const std::scoped_lock lock(mutex);
            values.insert(niceness());
        });
        return values;
    };
    const int own = niceness();
    EXPECT_EQ(seen(), std::set{own});
    // The yielding is done on a thread of its own, which ends with it, because an ordinary process
    // may not lower its niceness again. 19 is the lowest priority there is.
    std::jthread([&] {
        detail::YieldPriority();
        EXPECT_EQ(seen(), std::set{19});
    }).join();
    EXPECT_EQ(seen(), std::set{own}) << "and the others' jobs still run at theirs";
}
#endif

} // namespace
} // namespace mt::test
