/*
 * Events are sent to Input by hand and its state is read after each BeginFrame. The rule under
 * test is that nothing gets lost when several events fall into one frame: a press and its release
 * are spread over later frames. Input is shared by all callers, so every step acts on what the
 * steps before it left held.
 */
#include "engine/input/Input.h"
#include "support/Test.h"

namespace mt::test {
namespace {

using namespace InputEvents;
using Phase = Finger::Phase;

// Sent events wait in a queue and show only after BeginFrame. An empty list therefore still
// matters, as it lets a frame pass.
void FrameWith(std::initializer_list<InputEvent> events) {
    for (const InputEvent& event : events) Input::Send(event);
    Input::BeginFrame();
}

TEST(Input, ATouchQuickerThanAFrameIsSeenWhole) {
    // Two touches with the same id arrive at once. The first takes two frames, begun and ended,
    // and the second must wait for the third.
    FrameWith({FingerDown{0, {10, 10}}, FingerMove{0, {12, 10}}, FingerMove{0, {15, 14}}, FingerUp{0},
               FingerDown{0, {90, 90}}});
    ASSERT_EQ(Input::Fingers().size(), 1u);
    EXPECT_EQ(Input::Fingers()[0].phase, Phase::Began);
    EXPECT_EQ(Input::Fingers()[0].position, Vec2(10, 10));
    FrameWith({});
    EXPECT_EQ(Input::Fingers()[0].phase, Phase::Ended);
    // Both moves are added up in the frame of the release: from (10, 10) to (15, 14) is (5, 4).
    EXPECT_EQ(Input::Fingers()[0].movement, Vec2(5, 4));
    FrameWith({});
    EXPECT_EQ(Input::Fingers()[0].position, Vec2(90, 90));
    FrameWith({});
    EXPECT_EQ(Input::Fingers()[0].phase, Phase::Resting);
}

TEST(Input, AKeyQuickerThanAFrameIsSeenWhole) {
    FrameWith({KeyDown{Key::E}, KeyUp{Key::E}});
    EXPECT_TRUE(Input::WentDown(Key::E));
    FrameWith({});
    EXPECT_TRUE(Input::WentUp(Key::E));
    FrameWith({});
    EXPECT_FALSE(Input::WentUp(Key::E) || Input::IsHeld(Key::E));
}

TEST(Input, AxesAndPinch) {
    FrameWith({KeyDown{Key::W}, KeyDown{Key::Up}, KeyDown{Key::A}, FingerDown{1, {0, 0}}, FingerDown{2, {50, 0}}});
    // W and Up mean the same direction and count once. With A this makes (-1, 1), shortened to
    // length 1.
    EXPECT_TRUE(Near(Vec3(Input::MoveAxes(), 0), {-0.7071f, 0.7071f, 0}));
    EXPECT_EQ(Input::Pinch(), 0);
    // While typing, the keys that are still held no longer move anything, but looking and pinching
    // go on.
    Input::SetTyping(true);
    FrameWith({FingerMove{1, {-10, 0}}, FingerMove{2, {70, 0}}, Look{{1, 2}}, Look{{3, 4}}});
    EXPECT_EQ(Input::MoveAxes(), Vec2(0));
    EXPECT_EQ(Input::LookAxes(), Vec2(4, 6));
    // The fingers were 50 apart and are now 80 apart, so the pinch is 30.
    EXPECT_FLOAT_EQ(Input::Pinch(), 30);
    FrameWith({Wheel{-1, {}}});
    EXPECT_LT(Input::Pinch(), 0);
    EXPECT_EQ(Input::LookAxes(), Vec2(0));
}

TEST(Input, ReleasingAllCancelsWhatIsHeldAndWhatIsQueued) {
    FrameWith({FingerDown{0, {}}, KeyDown{Key::W}});
    // This key press is still in the queue when all is released, and must never show up as held.
    Input::Send(KeyDown{Key::E});
    Input::ReleaseAll();
    // The release that comes late must not turn the cancelled finger into one that ended normally.
    FrameWith({FingerUp{0}});
    EXPECT_EQ(Input::Fingers()[0].phase, Phase::Cancelled);
    EXPECT_TRUE(Input::WentUp(Key::W) && Input::WasInterrupted());
    EXPECT_FALSE(Input::IsHeld(Key::E));
    FrameWith({});
    EXPECT_TRUE(Input::Fingers().empty());
}

} // namespace
} // namespace mt::test
