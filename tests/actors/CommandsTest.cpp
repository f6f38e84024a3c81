/*
 * Steps frames of 0.05 s by hand and checks what two scene commands have done by then. The sound
 * test follows a storage's sound through the node made for it; the wait test records callbacks in
 * a list, so that their order and number show as well.
 */
#include "actors/audio/SceneSounds.h"
#include "actors/commands/CmdPlaySound.h"
#include "actors/commands/CmdWait.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Frame.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

TEST(CmdPlaySound, AStorageSoundHasANodeOfItsOwnUntilItHasPlayed) {
    std::vector<std::string> heard;
    Node& ship = Node::Create("Ship");
    Audio::Started().Add(&ship, [&](const std::string& sound) { heard.push_back(sound); });
    ship.SetPosition({4, 0, 9});
    ship.Add<SoundStorage>().Play("Whoosh");
    const Ref<CmdPlaySound> command = Scene::Find<CmdPlaySound>();
    ASSERT_TRUE(command);
    const Ref<Node> player = command->Owner();
    EXPECT_EQ(player->Name(), "SoundPlayer");
    EXPECT_EQ(player->Position(), Vec3(4, 0, 9));
    EXPECT_THAT(heard, ElementsAre("Whoosh"));
    for (float played = 0; played < SoundRecipe::Load("Whoosh")->length + 0.1f; played += 0.05f) Frame::Step(0.05f);
    EXPECT_FALSE(player);

    // Run directly with these flags, the command is still in the scene after forty frames, or two
    // seconds.
    CmdPlaySound::Get({}, SoundRecipe::Load("Whoosh"), true, false, false, true).Execute();
    for (int frame = 0; frame < 40; ++frame) Frame::Step(0.05f);
    EXPECT_TRUE(Scene::Find<CmdPlaySound>());
}

TEST(CmdWait, RunsOnlyFromTheStartAndAFailEndsItsStep) {
    std::vector<std::string> calls;
    CmdWait& wait = CmdWait::Get({.ExecutionTime = 0.2f, .OnComplete = [&] { calls.push_back("complete"); }});
    wait.Execute();
    Frame::Step(0.05f);
    wait.Pause();
    // Execute does not resume a paused wait: progress stays at 0.05 / 0.2 = 0.25 although another
    // frame passes.
    wait.Execute();
    Frame::Step(0.05f);
    EXPECT_EQ(wait.CurrentState(), CmdWait::CMDState::Paused);
    EXPECT_FLOAT_EQ(wait.Progress(), 0.25f);
    wait.Undo();
    wait.Execute();
    // Undo took the progress back to zero. Had the 0.25 been kept, these three frames would reach
    // 0.2 s and complete the wait; from zero it takes a fourth.
    for (int frame = 0; frame < 3; ++frame) Frame::Step(0.05f);
    EXPECT_TRUE(calls.empty());
    Frame::Step(0.05f);
    EXPECT_THAT(calls, ElementsAre("complete"));

    calls.clear();
    CmdWait& failing = CmdWait::Get({.ExecutionTime = 1,
                                     .OnComplete = [&] { calls.push_back("complete"); },
                                     .OnExecute = [&] { calls.push_back("execute"); },
                                     .OnFail = [&] { calls.push_back("fail"); },
                                     .FailCondition = [] { return true; }});
    failing.Execute();
    // Thirty frames are 1.5 s, past the execution time of 1 s, so a missing "complete" shows that
    // the failure ended the wait.
    for (int frame = 0; frame < 30; ++frame) Frame::Step(0.05f);
    EXPECT_THAT(calls, ElementsAre("fail", "execute"));
    EXPECT_EQ(failing.CurrentState(), CmdWait::CMDState::Fail);
}

} // namespace
} // namespace mt::test
