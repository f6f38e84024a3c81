#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/Parallel.h"
#include "support/Test.h"

namespace mt::test {
namespace {

TEST(Parallel, EachIndexRunsOnceAlsoFromSeveralCallersAndWithinAJob) {
    // Calls that start inside another's jobs, and from several threads at once, share the same helpers.
    constexpr size_t Outer = 24, Inner = 50;
    std::vector<std::atomic<int>> runs(Outer * Inner);
    const auto nest = [&] {
        InParallel(Outer,
                   [&](size_t outer) { InParallel(Inner, [&](size_t inner) { ++runs[outer * Inner + inner]; }); });
    };
    {
        std::vector<std::jthread> callers;
        for (int i = 0; i < 3; ++i) callers.emplace_back(nest);
    }
    for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i], 3) << i;

    for (const size_t count : {0u, 1u, 2u, 1000u}) {
        std::atomic<size_t> sum = 0;
        InParallel(count, [&](size_t index) { sum += index + 1; });
        EXPECT_EQ(sum, count * (count + 1) / 2) << count;
    }
}

TEST(Parallel, AFailureIsThrownToTheCallerAfterTheOtherJobsFinish) {
    for (const size_t count : {1u, 64u}) {
        std::atomic<size_t> finished = 0;
        EXPECT_THROW(InParallel(count,
                                [&](size_t index) {
                                    if (index == count / 2) throw std::runtime_error("broken");
                                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                                    ++finished;
                                }),
                     std::runtime_error);
        EXPECT_EQ(finished, count - 1) << "the caller returns only when all the others are done";
    }
}

} // namespace
} // namespace mt::test
