/*
 * Drives ProgressUnit and ProgressUnitMilestoned with frames of a fixed length and checks their
 * progress, their events and the order of those events. Progress is a percentage of the process
 * time, so the expected figures follow from the number of frames run. Handlers append to a log or
 * a list, which shows repeated or misplaced events that the final state would hide.
 */
#include "services/utility/ProgressUnit.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

void RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame::Step(0.1f);
}

TEST(ProgressUnit, RunsStopsAndResetsWithItsEvents) {
    ProgressUnit unit;
    std::string log;
    unit.StartEvent.Add(&unit, [&] { log += "start "; });
    unit.CompleteEvent.Add(&unit, [&] { log += "complete "; });
    unit.CancelEvent.Add(&unit, [&] { log += "cancel "; });
    unit.ResetEvent.Add(&unit, [&] { log += "reset "; });
    unit.SetProcessTime(10);
    unit.Run();
    unit.Run();
    unit.SetProcessTime(1);
    // Thirty frames make 3 s of the 10, hence 30 percent and 7 s left: neither the second Run nor
    // the new process time affects a unit that is running.
    RunFrames(30);
    EXPECT_NEAR(unit.Progress(), 30, 1e-3f);
    EXPECT_NEAR(unit.EstimatedTime(), 7, 1e-3f);

    unit.Stop();
    unit.Stop();
    unit.Run();
    RunFrames(10);
    // The new run goes on from 30, and ten frames add 10. Were the stopped run still counting,
    // this would be 50.
    EXPECT_NEAR(unit.Progress(), 40, 1e-3f) << "the stopped run must not count too";
    // Sixty frames would fill the rest; one more leaves room for float rounding.
    RunFrames(61);
    EXPECT_TRUE(unit.IsComplete());
    EXPECT_EQ(std::exchange(log, {}), "start cancel start complete ");

    // Run on a complete unit fires complete and then start, and leaves it at rest until Reset.
    unit.Run();
    EXPECT_FALSE(unit.IsRunning());
    unit.Reset();
    unit.SetProcessTime(0);
    unit.Run();
    Frame::Step(0);
    EXPECT_EQ(log, "complete start reset start complete ");
}

TEST(ProgressUnit, MayBeDestroyedWhileItRuns) {
    auto unit = std::make_unique<ProgressUnit>();
    const Tracked listener;
    unit->SetProcessTime(1);
    // The handler destroys the unit from inside its own event, so the unit must not touch its
    // members once the event returns.
    unit->TickEvent.Add(&listener, [&] { unit.reset(); });
    unit->Run();
    RunFrames(3);
    EXPECT_FALSE(unit);
}

TEST(ProgressUnit, StaysStillWhenRunAfterQuit) {
    ProgressUnit unit;
    unit.SetProcessTime(1);
    Frame::Quit();
    unit.Run();
    EXPECT_FALSE(unit.IsRunning());
}

TEST(ProgressUnit, MilestonesComeInOrderOneAFrameAndHoldTheProgress) {
    ProgressUnitMilestoned unit;
    ExpectLoggedError("Can't launch with empty milestones");
    unit.Run();
    EXPECT_FALSE(unit.IsRunning());

    std::vector<float> reached;
    unit.ReachedEvent.Add(&unit, [&](ProgressMilestone milestone) { reached.push_back(milestone.ProgressPercent); });
    for (const float percent : {55, 25, 26}) unit.AddMilestone({percent});
    unit.SetProcessTime(1);
    const auto runAndStop = [&](int frames) {
        unit.Run();
        RunFrames(frames);
        unit.Stop();
        return unit.Progress();
    };
    // A frame adds 10 percent, and Stop falls back to the last milestone reached. Two frames get
    // to 20, short of 25, so the result is 0.
    EXPECT_EQ(runAndStop(2), 0);
    EXPECT_EQ(runAndStop(3), 25);
    EXPECT_EQ(runAndStop(5), 55);
    // From 25, five frames pass 26 at 35, then 45, then 55, where the last milestone is reported
    // again in each remaining frame.
    EXPECT_THAT(reached, ElementsAre(25, 26, 55, 55, 55));
    unit.Reset();
    // The third frame gets to 30, past both 25 and 26, but reports only 25; 26 waits for the
    // fourth.
    EXPECT_EQ(runAndStop(4), 26);

    unit.Run();
    ExpectLoggedError("Can't add milestone while running");
    unit.AddMilestone({30});
}

} // namespace
} // namespace mt::test
