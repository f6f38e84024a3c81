/*
 * Exercises small helpers for scenes, time and storage: pools, stacks, swaps, delayed actions,
 * timers, coroutines, the field of view and saved flags. RunFor supplies the frames, and
 * ChangeScene replaces the scene to show what outlives it. Delayed actions also depend on the
 * synchronised server clock, which their test moves separately from the frames.
 */
#include "core/SharedTime.h"
#include "core/utility/LocalInformationStorage.h"
#include "core/utility/SortedStack.h"
#include "services/utility/DelayedActionManager.h"
#include "services/utility/GenericPool.h"
#include "services/utility/InFOV.h"
#include "services/utility/StaticCoroutine.h"
#include "services/utility/SwapManager.h"
#include "services/utility/Timer.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

struct Spark : Component {};

// A sixteenth of a second is exact in binary, so the frame times add up without rounding error.
// The count is rounded: 4.9 s gives 78 frames, or 4.875 s.
void RunFor(float seconds) {
    for (int i = RoundToInt(seconds * 16); i > 0; --i) Frame::Step(1 / 16.0f);
}

void ChangeScene() {
    Resources::Provide("Scenes/Empty", "{}");
    Scene::Open("Empty");
}

TEST(GenericPool, ReusesItsCopiesAndNeverGivesOneToTwoUsers) {
    Resources::Provide("Effects/Ash", "{}");
    GenericPool<Spark> pool("Effects/Ash", 2);
    // The pool keeps its copies under a node named after the last part of the prefab's path, and
    // makes them inactive in advance.
    Node& parent = *Scene::Top().Find("AshPool");
    ASSERT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(parent.Child(0).Name(), "Ash");
    EXPECT_FALSE(parent.Child(0).IsActive());
    EXPECT_THROW(pool.GetFirstActiveObject(), Error);

    // The third request exceeds the two copies made in advance, so the pool grows. Passing false
    // leaves the copy inactive, yet it counts as in use.
    Spark &first = pool.GetObject(), &second = pool.GetObject(), &third = pool.GetObject(false);
    EXPECT_EQ(parent.ChildCount(), 3);
    EXPECT_TRUE(first.Owner().IsActive());
    EXPECT_FALSE(third.Owner().IsActive());
    EXPECT_THAT(pool.GetAllActiveObjects(), ElementsAre(&first, &second, &third));

    // A copy can be released by its node or by its component. Releasing it twice, or releasing a
    // node that is no copy, changes nothing, so two stay in use and one is free.
    pool.ReleaseObject(first.Owner());
    pool.ReleaseObject(first);
    pool.ReleaseObject(parent);
    EXPECT_EQ(pool.ToString(), "Prefab: Ash; inUsePool: 2; freePool: 1;");
    pool.ReleaseAllObjects();
    EXPECT_FALSE(second.Owner().IsActive());
    EXPECT_EQ(&pool.GetObject(), &third);

    pool.Remove(third);
    EXPECT_FALSE(pool.GetInstanceByGameObject(third.Owner()));
    EXPECT_EQ(&pool.GetObject(), &first);

    // The copies go with the old scene, and the pool must still be usable afterwards.
    ChangeScene();
    pool.ReleaseAllObjects();
    EXPECT_TRUE(pool.GetObject().Owner().IsActive());
}

TEST(SortedStack, ServesTheLeastFirstAndThenTheDefault) {
    SortedStack<int> stack;
    for (const int number : {5, 1, 3}) stack.Push(number);
    EXPECT_EQ(stack.Peek(), 1);
    // Braces evaluate the pops from left to right, so the order is certain. The fourth pop finds
    // the stack empty and gives 0.
    EXPECT_THAT((std::array{stack.Pop(), stack.Pop(), stack.Pop(), stack.Pop()}), ElementsAre(1, 3, 5, 0));
}

TEST(SwapManager, KeepsOneContainerOn) {
    Node& sign = Node::Create("Sign");
    Spark& spark = Node::Create("Spark").Add<Spark>();
    // A container switches nodes by their active state and components by their enabled state.
    SwapManager<int> swap({{0, {sign}, {}}, {1, {}, {spark}}});
    const auto switches = [&] { return std::pair(sign.IsActive(), spark.IsEnabled()); };
    EXPECT_THROW(swap.AddItem({1}), Error);
    swap.SetupInitialState(0);
    EXPECT_EQ(switches(), std::pair(true, false));
    swap.Switch(1);
    EXPECT_EQ(switches(), std::pair(false, true));
    // A state without a container turns everything off but does not become the current state.
    swap.Switch(7);
    EXPECT_EQ(switches(), std::pair(false, false));
    EXPECT_EQ(swap.CurrentState(), 1);
}

TEST(DelayedActionManager, RunsWhatIsDueByTheServersClockEveryFiveSeconds) {
    const auto setClock = [](int64_t seconds) {
        SharedTime::SyncTime(SharedTime::MakeSyncData(1000 * (1'000'000 + seconds)), SharedTime::GetTicks());
    };
    setClock(0);
    const Tracked owner;
    std::string log;
    DelayedActionManager& manager = *DelayedActionManager::Instance();
    ExpectLoggedError("broken");
    manager.SetDelayedAction(
        &owner, [] { throw Error("broken"); }, 0);
    manager.SetDelayedAction(
        &owner,
        [&] {
            // An action added while another runs waits for the next check, even with no delay: the
            // first pass logs only "o".
            manager.SetDelayedAction(
                &owner, [&] { log += "n"; }, 0);
            log += "o";
        },
        0);
    // Sharing an owner and a name does not make one action replace the other; both run.
    manager.SetRepeatedActionByName(
        &owner, "Same", [&] { log += "a"; }, 100);
    manager.SetRepeatedActionByName(
        &owner, "Same", [&] { log += "b"; }, 100);
    // Its owner is destroyed with the scene, so this action must never run.
    manager.SetDelayedAction(
        &Node::Create("Gone"), [&] { log += "x"; }, 0);
    ChangeScene();

    RunFor(4.9f);
    EXPECT_EQ(log, "");
    // Each round of 5 s holds one check. The repeated actions run at 150 and count their next 100
    // s from there, so nothing is due at 210 and both are at 260.
    for (const auto& [clock, expected] : {std::pair(50, "o"), {150, "abn"}, {210, ""}, {260, "ab"}}) {
        setClock(clock);
        RunFor(5);
        EXPECT_EQ(std::exchange(log, {}), expected) << "at " << clock;
    }
}

TEST(Timer, CoversWhatIsLeftInTheWholeTimeAndCompletesOnce) {
    EXPECT_EQ(Timer::GetTimerWithProgress(1.5f).Progress(), 1);
    Timer timer = Timer::GetTimerWithProgress(0.5f);
    int completions = 0;
    timer.Begin(4, [&] { ++completions; });
    RunFor(2);
    // The half that is left is spread over all 4 s. After 2 s progress is 0.5 + 0.5 * 2 / 4 =
    // 0.75, and 0.75 of 4 s is 3 s.
    EXPECT_FLOAT_EQ(timer.PassedTime(), 3);
    EXPECT_FLOAT_EQ(timer.LostTime(), 1);
    timer.Abort();
    RunFor(3);
    EXPECT_FLOAT_EQ(timer.Progress(), 0.75f);
    EXPECT_EQ(timer.PassedTime(), 0);

    timer.Begin(1, [&] { ++completions; });
    // A second Begin replaces the first, and a completed timer ignores another ForceComplete, so
    // one callback runs in all.
    timer.Begin(1, [&] { ++completions; });
    timer.ForceComplete();
    timer.ForceComplete();
    RunFor(2);
    EXPECT_EQ(timer.Progress(), 1);
    EXPECT_EQ(completions, 1);
}

Routine Linger() { co_await Seconds(1); }

TEST(StaticCoroutine, OutlastsTheScene) {
    const Ref<Task> task = StaticCoroutine::DoCoroutine(Linger());
    ChangeScene();
    // The reference stays set while the coroutine runs and becomes empty once its second is over.
    EXPECT_TRUE(task);
    RunFor(1.5f);
    EXPECT_FALSE(task);
}

TEST(InFOV, TheAngleMapsLinearlyOntoTheDotProduct) {
    const auto sees = [](float yaw, float angle, float facing = 0) {
        const Vec3 target = Euler(0, facing + yaw, 0) * Vec3(0, 0, 7);
        return InFOV::IsInFOVInAngles({}, Euler(0, facing, 0) * Axis::Forward, target, angle);
    };
    // An angle of 90 asks for a dot product of at least 1 - 90 / 180 = 0.5, which is 60 degrees to
    // either side: 59 is inside and 61 outside.
    EXPECT_TRUE(sees(59, 90));
    EXPECT_FALSE(sees(-61, 90));
    // A target straight behind has a dot product of -1, exactly the limit for 360, so rounding at
    // some facing must not push it out.
    for (int facing = 0; facing < 360; ++facing) EXPECT_TRUE(sees(180, 360, static_cast<float>(facing)));
    // A target at the eye itself has no direction and a dot product of 0. That meets the limit for
    // 180, which is 0, but not the slightly higher one for 179.
    EXPECT_TRUE(InFOV::IsInFOVInAngles({}, Axis::Forward, {}, 180));
    EXPECT_FALSE(InFOV::IsInFOVInAngles({}, Axis::Forward, {}, 179));
}

TEST(LocalInformationStorage, OnlyOneIsTrue) {
    LocalInformationStorage::SaveBool("yes", true);
    LocalInformationStorage::SaveInt("two", 2);
    EXPECT_TRUE(LocalInformationStorage::GetBool("yes"));
    // GetBool can read what SaveInt wrote, and a number other than 1 counts as false.
    EXPECT_FALSE(LocalInformationStorage::GetBool("two"));
    EXPECT_FALSE(LocalInformationStorage::GetBool("missing"));
}

} // namespace
} // namespace mt::test
