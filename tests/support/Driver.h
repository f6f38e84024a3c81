#pragma once

#include <functional>
#include <source_location>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "support/Shot.h"
#include "support/Test.h"

namespace mt::test {

/// Plays as a player would, on a fixed frame time and a clock that moves only with the frames, as fast as the processor
/// allows. What a player could not do throws, which ends the test.
///
///     Driver game([] { Scene::Open("Title"); });
///     game.Press(Key::Enter);
///     game.WaitUntil([] { return Scene::ActiveName() == "Beach"; });
///     Shot("beach");
class Driver {
public:
    static constexpr int FramesPerSecond = 30;
    /// 2024-03-10 12:00 UTC, where the calendar stands when a driver is made.
    static constexpr int64_t StartDate = 1'710'072'000'000;

    /// `boot` does what the program does before its first frame, now and at every restart. One frame follows it.
    explicit Driver(std::function<void()> boot = {});

    void Frames(int count);
    void Seconds(float seconds);
    /// Runs frames until the condition holds, and throws if it does not in time.
    void WaitUntil(const std::function<bool()>& condition, float limitSeconds = 30,
                   std::source_location caller = std::source_location::current());

    /// Switches to another window, for so long by the clocks, and comes back.
    void LeaveFor(double seconds);
    /// Closes the window.
    void Quit();
    /// Ends the process without warning: no quit hooks, and nothing more is saved.
    void Kill();
    /// Quits unless the game has ended, and starts it again, so much later, on the same data folder.
    void Restart(double secondsLater = 0);

    // Each gesture runs the frames that it takes, and one more for the game to answer in.

    void TapAt(Vec2 point);
    void HoldAt(Vec2 point, float seconds);
    void DragAt(Vec2 from, Vec2 to, float seconds = 0.3f);
    void WheelAt(Vec2 point, float notches);
    void Press(Key key, float seconds = 0);
    /// '\b' erases.
    void Type(std::string_view text);
    /// Turns the view with the mouse, by so many pixels.
    void Look(Vec2 movement);
    /// For what the gestures do not cover, such as several fingers at once. Runs one frame.
    void Send(InputEvent event);

private:
    void Boot();

    std::function<void()> _boot;
    int64_t _frames = 0;
    bool _running = false;
};

} // namespace mt::test
