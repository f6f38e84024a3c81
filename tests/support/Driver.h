#pragma once

#include <functional>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "support/Shot.h"
#include "support/Test.h"

namespace mt::test {

/// Where a helper was called from, for its messages. Stands in for `std::source_location`, which the clang that
/// tools/tidy runs does not have.
struct Caller {
    static Caller Here(const char* file = __builtin_FILE(), int line = __builtin_LINE()) { return {file, line}; }

    const char* file;
    int line;
};

/// The active node of the interface whose path ends so ("Panel/Yes"), or else the control around the label with this
/// text. Of several, one that a finger can reach; null when there is none.
Ref<Node> FindControl(std::string_view name);
/// The labels that are drawn where they can be seen.
std::vector<Ref<Label>> VisibleLabels();
/// Whether a visible label contains this text.
bool IsTextShown(std::string_view text);
/// The paths and texts of the visible labels that do not fit their rectangles.
std::vector<std::string> ClippedLabels();
/// Controls that a finger reaches and that partly cover each other, so that a tap near the edge of one may press the
/// other. One control inside another, such as a card's button, is left alone.
std::vector<std::string> OverlappingControls();

/// A node of the interface, or its name for `FindControl`.
struct Target {
    Target(const char* text) : name(text) {}
    Target(std::string text) : name(std::move(text)) {}
    Target(Ref<Node> control) : node(std::move(control)) {}
    Target(Node& control) : node(control) {}

    std::string name;
    Ref<Node> node;
};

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

    virtual ~Driver() = default;

    void Frames(int count);
    void Seconds(float seconds);
    /// From now on each frame lasts this long, as on a slow machine; `FramesPerSecond` gives the usual one.
    void SetFrameRate(int framesPerSecond);
    /// Runs frames until the condition holds, and throws if it does not in time.
    void WaitUntil(const std::function<bool()>& condition, float limitSeconds = 30, Caller caller = Caller::Here());

    /// Switches to another window, for so long by the clocks, and comes back.
    void LeaveFor(double seconds);
    /// The window takes this size, as when the player drags its border.
    void Resize(IVec2 size);
    /// Closes the window.
    void Quit();
    /// Ends the process without warning: no quit hooks, and nothing more is saved.
    void Kill();
    /// Quits unless the game has ended, and starts it again, so much later, on the same data folder.
    void Restart(double secondsLater = 0);
    /// Whether the game has quit, or been quit or killed, since it last started.
    bool HasEnded() const { return !_running; }

    // Each gesture runs the frames that it takes, and one more for the game to answer in.

    /// These take a control as `FindControl` does, and throw when a finger at its centre would not reach it. A control
    /// that is sliding in is waited for, briefly.
    void Tap(const Target& control);
    void Hold(const Target& control, float seconds);
    void Drag(const Target& from, const Target& to, float seconds = 0.3f);
    /// Where a finger can reach the control.
    Vec2 Aim(const Target& control);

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

protected:
    /// For a driver that has more to set up before it calls `Boot`.
    struct Unstarted {};
    explicit Driver(Unstarted);
    void Boot();

private:
    virtual void Launch();
    virtual void AfterLaunch() {}
    virtual void BeforeFrame() {}

    int FramesIn(float seconds) const;

    std::function<void()> _boot;
    int64_t _frames = 0;
    int _framesPerSecond = FramesPerSecond;
    /// Since the rate was last set, so that the clock moves by whole milliseconds without drifting.
    int64_t _framesAtRate = 0;
    bool _running = false;
};

} // namespace mt::test
