/*
 * Runs the game in the test's own process, with frames and a clock that advance only on request.
 * Launching, waiting and the input gestures all end in Frames, which moves the clock, begins
 * input, steps the frame and notices when the game quits. Quit, Kill and Restart end a run in
 * different ways, and _running records whether one is under way. Frames throws when asked to run a
 * game that has ended.
 */
#include "support/Driver.h"

#include "engine/Engine.h"
#include "engine/desktop/Alert.h"
#include "engine/desktop/MainLoop.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"

namespace mt::test {
namespace {

using namespace InputEvents;

} // namespace

int Driver::FramesIn(float seconds) const { return RoundToInt(seconds * static_cast<float>(_framesPerSecond)); }

void Driver::SetFrameRate(int framesPerSecond) {
    if (framesPerSecond <= 0) throw Error("{} frames a second", framesPerSecond);
    _framesPerSecond = framesPerSecond;
    // Counting starts again because the clock's steps are worked out from the number of frames at
    // the present rate.
    _framesAtRate = 0;
}

Driver::Driver(Unstarted) {
    Clock::Freeze(StartDate);
    // The log has the text; a box would wait for a player who is not there.
    Alert::Use([](std::string_view, std::string_view) {});
}

// Virtual calls made here reach only Driver's own Launch and hooks. A derived driver that
// overrides them starts from Unstarted and calls Boot in its own constructor.
Driver::Driver(std::function<void()> boot) : Driver(Unstarted()) {
    _boot = std::move(boot);
    Boot();
}

void Driver::Launch() {
    RegisterEngineComponents();
    if (_boot) _boot();
}

void Driver::Boot() {
    // Has to be set before the first frame, as Frames refuses to run otherwise.
    _running = true;
    Launch();
    Frames(1);
    AfterLaunch();
}

void Driver::Frames(int count) {
    if (!_running) throw Error("the game has ended");
    // A quit part of the way through ends the loop quietly; only a later call throws.
    for (int i = 0; i < count && _running; ++i) {
        BeforeFrame();
        ++_frames;
        ++_framesAtRate;
        // Takes the difference of two rounded totals, so the fractions are not lost: at 30 frames
        // a second the steps are 33, 33 and 34 ms, which make 100.
        Clock::Advance(_framesAtRate * 1000 / _framesPerSecond - (_framesAtRate - 1) * 1000 / _framesPerSecond);
        Input::BeginFrame();
        Frame::Step(1.0f / static_cast<float>(_framesPerSecond));
        if (_frames % _framesPerSecond == 0) Preferences::Save();
        if (Frame::HasQuit()) Quit();
    }
}

void Driver::Seconds(float seconds) { Frames(FramesIn(seconds)); }

void Driver::WaitUntil(const std::function<bool()>& condition, float limitSeconds, Caller caller) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frames.
    for (int left = FramesIn(limitSeconds); !condition(); --left) {
        if (left <= 0) throw Error("{}:{}: still waiting after {} s", caller.file, caller.line, limitSeconds);
        Frames(1);
    }
}

// Keys and fingers are let go before the pause, so that none is still held on return. The time
// away passes in one jump without frames, and the paused handlers run once after it.
void Driver::LeaveFor(double seconds) {
    Input::ReleaseAll();
    Frame::SetPaused(true);
    Preferences::Save();
    Clock::Advance(std::llround(seconds * 1000));
    MainLoop::WhilePaused().RaiseGuarded();
    Frame::SetPaused(false);
    Frames(1);
}

void Driver::Resize(IVec2 size) {
    Screen::SetSize(size);
    Frames(1);
}

void Driver::Quit() {
    // Makes a second call harmless, and lets Restart follow Kill without saving anything.
    if (!std::exchange(_running, false)) return;
    Frame::Quit();
    Preferences::Save();
}

void Driver::Kill() {
    _running = false;
    // The objects have to go, so their hooks run; but nothing that they write may reach the disk.
    const FileHook dead([](FileStep, const std::filesystem::path&) { throw FileError("the process is dead"); });
    // Whatever tries to write during the reset meets the throwing hook, and the errors that follow
    // are expected. Both guards must last until ResetGlobals returns.
    const IgnoredErrors ignored;
    ResetGlobals();
}

void Driver::Restart(double secondsLater) {
    // Preferences are saved here, before the reset discards the state they come from.
    Quit();
    ResetGlobals();
    Clock::Advance(std::llround(secondsLater * 1000));
    Boot();
}

void Driver::TapAt(Vec2 point) { HoldAt(point, 0); }

void Driver::HoldAt(Vec2 point, float seconds) { DragAt(point, point, seconds); }

void Driver::DragAt(Vec2 from, Vec2 to, float seconds) {
    Send(FingerDown{0, from});
    // A drag between two points makes at least one move, while a tap makes none. At 30 frames a
    // second, 0.3 s gives 9 moves, one to a frame.
    const int steps = std::max(FramesIn(seconds), from == to ? 0 : 1);
    for (int step = 1; step <= steps; ++step) Send(FingerMove{0, Lerp(from, to, float(step) / float(steps))});
    Input::Send(FingerUp{0});
    Frames(2);
}

void Driver::WheelAt(Vec2 point, float notches) {
    Input::Send(Wheel{notches, point});
    Frames(2);
}

void Driver::Press(Key key, float seconds) {
    Input::Send(KeyDown{key});
    // The key stays down for at least one frame, so that the game can see it.
    Frames(std::max(FramesIn(seconds), 1));
    Input::Send(KeyUp{key});
    // The key may have closed the game, and Frames would then throw.
    if (_running) Frames(2);
}

void Driver::Type(std::string_view text) {
    if (!Input::IsTyping()) throw Error("cannot type \"{}\": no text field has the keyboard", text);
    Input::Send(Text{std::string(text)});
    Frames(2);
}

void Driver::Look(Vec2 movement) {
    // The qualified name is needed because plain Look means this method here.
    Input::Send(InputEvents::Look{movement});
    Frames(2);
}

void Driver::Send(InputEvent event) {
    Input::Send(std::move(event));
    Frames(1);
}

} // namespace mt::test
