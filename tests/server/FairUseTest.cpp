/*
 * Checks the limit on requests and the limit on log notices, both kept for each address
 * separately. Times are passed in as arguments, so no test has to sleep.
 */
#include <fmt/format.h>

#include "server/FairUse.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using namespace std::chrono_literals;

const SteadyTime start{};

TEST(RequestRate, AllowsASecondsWorthAtOnceAndThenRefillsForEachAddressAlone) {
    RequestRate rate(3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rate.Allow("10.0.0.1", start)) << i;
    EXPECT_FALSE(rate.Allow("10.0.0.1", start));
    EXPECT_TRUE(rate.Allow("10.0.0.2", start));
    // At 3 a second, 300 ms restore 0.9 of a request and 340 ms restore 1.02. The refusal in
    // between costs nothing.
    EXPECT_FALSE(rate.Allow("10.0.0.1", start + 300ms));
    EXPECT_TRUE(rate.Allow("10.0.0.1", start + 340ms));
    // A long silence refills no more than a second's worth.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rate.Allow("10.0.0.1", start + 1h)) << i;
    EXPECT_FALSE(rate.Allow("10.0.0.1", start + 1h));
}

TEST(RequestRate, ForgetsNoAddressThatStillOwesWhenItHasMetMany) {
    RequestRate rate(1);
    EXPECT_TRUE(rate.Allow("flooder", start));
    // All these addresses differ, which pushes the table to clear out old entries. The flooder has
    // regained just 0.02 of a request by then and must not start afresh.
    for (int i = 0; i < 10'000; ++i) rate.Allow(fmt::format("10.1.{}.{}", i / 256, i % 256), start + 10ms);
    EXPECT_FALSE(rate.Allow("flooder", start + 20ms));
}

TEST(NoticeLimit, TellsOnceAMinuteForEachAddressAndCountsWhatItKeptBack) {
    NoticeLimit notices;
    EXPECT_EQ(notices.Due("10.0.0.1", start), 0);
    EXPECT_EQ(notices.Due("10.0.0.1", start + 1s), std::nullopt);
    EXPECT_EQ(notices.Due("10.0.0.2", start + 2s), 0);
    EXPECT_EQ(notices.Due("10.0.0.1", start + 59s), std::nullopt);
    // The result is the number of notices held back since the last one, here those at 1 s and 59
    // s; nullopt means to stay quiet.
    EXPECT_EQ(notices.Due("10.0.0.1", start + 60s), 2);
    EXPECT_EQ(notices.Due("10.0.0.1", start + 61s), std::nullopt);
    EXPECT_EQ(notices.Due("10.0.0.1", start + 121s), 1);
}

} // namespace
} // namespace mt::test
