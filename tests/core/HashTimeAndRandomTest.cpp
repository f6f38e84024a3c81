/*
 * Pins down the hash, the synced clock and the seeded random generator by fixed values. The hash
 * must keep giving the numbers that saves already hold, the clock must refuse to answer until it
 * has synced, and the generator must give the same sequence for the same seed and step.
 */
#include <set>

#include "core/HashHelper.h"
#include "core/Hex.h"
#include "core/SharedRandom.h"
#include "core/SharedTime.h"
#include "engine/base/Error.h"
#include "engine/platform/Clock.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using HashHelper::ComputeHash;

TEST(Hash, KeepsTheValuesThatSavesHold) {
    EXPECT_EQ(ComputeHash(ByteView()), -1494218850);
    EXPECT_EQ(ComputeHash(AsBytes("abc")), -34757373);
    EXPECT_EQ(ComputeHash("abc"), -642067115);
    // Text is hashed as big-endian UTF-16: 00 61 is the letter a, and the last character becomes
    // the pair D8 3C DF 34. That is why "abc" as text and as bytes give different hashes above.
    EXPECT_EQ(ComputeHash("a\u0421\U0001F334"), ComputeHash(Hex("00 61 04 21 D8 3C DF 34")));
}

TEST(Hash, ARangeIsGivenByItsEnd) {
    const ByteView data = AsBytes("__abc_");
    // Bytes 2 to 4 are "abc", so the hash equals the one above. An end of 7 lies past the six
    // bytes and throws.
    EXPECT_EQ(ComputeHash(data, 2, 5), -34757373);
    EXPECT_EQ(ComputeHash(data, 2, 2), -1494218850);
    EXPECT_THROW(ComputeHash(data, 2, 7), Error);
}

TEST(SharedTime, RefusesToTellTheTimeBeforeASync) {
    int detections = 0;
    *SharedTime::UnsyncTimeDetect = [&] { ++detections; };
    // A reply of seven bytes is too short and leaves the time unsynced, so the read below both
    // throws and calls the detector once.
    EXPECT_THROW(SharedTime::SyncTime(Bytes(7), 0), Error);
    ExpectLoggedError("");
    EXPECT_EQ(ErrorOf([] { SharedTime::GetTimestamp(); }), "Time unsynced with server");
    EXPECT_EQ(detections, 1);
}

TEST(SharedTime, RunsFromTheRequestByTheMonotonicClockAlone) {
    Clock::Freeze(0);
    // The milliseconds times 10,000, as a little-endian 64-bit number.
    const Bytes reply = Hex("00 80 EC 01 20 14 D7 08");
    EXPECT_EQ(SharedTime::MakeSyncData(63'700'000'000'000), reply);

    const int64_t sent = SharedTime::GetTicks();
    Clock::Advance(1000);
    SharedTime::SyncTime(reply, sent);
    Clock::Advance(2000);
    Clock::ShiftCalendar(500'000);
    // Time runs from the request: 1000 ms until the reply and 2000 after it make 3000. The
    // calendar shift is left out here and shows only in the unsynced reading below, 3000 +
    // 500,000.
    EXPECT_EQ(SharedTime::GetTimestamp(), 63'700'000'003'000);
    EXPECT_EQ(SharedTime::GetDateTime().ToText(), "2019-07-29 12:26:43");
    EXPECT_EQ(SharedTime::GetTimestamp(false), DateTime::UnixEpoch + 503'000);
    Clock::Release();
}

TEST(SharedRandom, ASeedAndAStepFixTheSequence) {
    // SplitMix64's first output for the seed 0.
    EXPECT_EQ(SharedRandom(0).Sample(), static_cast<double>(0xE220A8397B1DCDAF >> 11) * 0x1p-53);

    SharedRandom random(7);
    Bytes buffer(20);
    random.Sample();
    random.Next(3, 3);
    random.NextBytes(buffer);
    // Each call takes one step, even for an empty range or twenty bytes, so a seed and a step
    // number are enough to resume the sequence.
    EXPECT_EQ(random.Step(), 3u);
    EXPECT_EQ(random.Sample(), SharedRandom(7, 3).Sample());
    EXPECT_NE(SharedRandom(7, UINT64_MAX).Sample(), SharedRandom(8, UINT64_MAX).Sample());
}

TEST(SharedRandom, CoversARangeWithoutItsEnd) {
    SharedRandom random(-1);
    std::set<int32_t> seen;
    for (int i = 0; i < 100; ++i) seen.insert(random.Next(-2, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-2, -1, 0, 1));
}

} // namespace
} // namespace mt::test
