#include "engine/desktop/MainLoop.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/base/Global.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Frame.h"

namespace mt {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

constexpr int PausedPollMilliseconds = 50;

/// Read by the thread that ends the process where the display has gone.
std::atomic<int> exitStatus = 0;

Global<Signal<>> PausedTick;
Global<Signal<>> PresentedPicture;
Global<Signal<Steady::time_point>> FrameWait;

/// Sleeps until the next frame is due. Frames keep to a beat, so that oversleeping does not add up, but not where the
/// next one is wanted at once: what the player waits for goes a step further in each, and a frame that comes early
/// starts the beat again.
void AwaitNextFrame(Steady::time_point& due) {
    if (Screen::FrameRateCap() == 0) return;
    const Steady::time_point beat = std::max(due + Steady::duration(1s) / Screen::FrameRateCap(), Steady::now());
    if (!Frame::IsHurried()) FrameWait->RaiseGuarded(beat);
    due = Frame::IsHurried() ? Steady::now() : beat;
    std::this_thread::sleep_until(due);
}

void Finish() {
    Frame::Quit();
    Preferences::Save();
}

WindowOptions WithTakeOver(WindowOptions options) {
    options.takeOver = [] {
        Finish();
        std::_Exit(exitStatus);
    };
    return options;
}

} // namespace

MainLoop::MainLoop(const WindowOptions& options) : _window(WithTakeOver(options)) {}

void MainLoop::Run() {
    Frame::On(Stage::Drawing).Add(this, [this] { _renderer.Draw(Screen::Size()); });
    Steady::time_point last = Steady::now(), due = last, saved = last;
    while (!Frame::HasQuit()) {
        _window.PollEvents(Frame::IsPaused() ? PausedPollMilliseconds : 0);
        if (_window.TakeQuitRequest()) break;
        SetPaused(_window.IsInBackground());

        const Steady::time_point now = Steady::now();
        const std::chrono::duration<float> elapsed = now - std::exchange(last, now);
        if (Frame::IsPaused()) {
            WhilePaused().RaiseGuarded();
            continue;
        }
        Input::BeginFrame();
        Frame::Step(elapsed.count());
        _window.Present();
        PresentedPicture->RaiseGuarded();
        if (now - saved >= 1s) {
            Preferences::Save();
            saved = now;
        }
        AwaitNextFrame(due);
    }
    Frame::On(Stage::Drawing).Remove(this);
    Finish();
    // Closing a window on a display that has gone would only end the same way, from deeper down.
    if (_window.IsDisplayLost()) std::_Exit(exitStatus);
}

Signal<>& MainLoop::WhilePaused() { return *PausedTick; }

Signal<>& MainLoop::Presented() { return *PresentedPicture; }

Signal<Steady::time_point>& MainLoop::BetweenFrames() { return *FrameWait; }

void MainLoop::SetExitStatus(int status) { exitStatus = status; }

void MainLoop::SetPaused(bool paused) {
    if (paused == Frame::IsPaused()) return;
    _audio.SetPaused(paused);
    Frame::SetPaused(paused);
    Preferences::Save();
}

} // namespace mt
