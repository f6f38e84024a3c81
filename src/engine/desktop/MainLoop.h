#pragma once

#include <chrono>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Signal.h"
#include "engine/desktop/Window.h"
#include "engine/render/Renderer.h"

namespace mt {

/// Runs the game in a window, with sound.
///
///     MainLoop loop({.title = "Game"});
///     Scene::Open("Title");
///     loop.Run();
class MainLoop : public Tracked {
public:
    /// Throws, with one line for the player, when there is no display or no OpenGL ES 3.0.
    explicit MainLoop(const WindowOptions& options);

    /// Returns when the game or the player has quit, the quit hooks have run and the preferences are saved.
    void Run();

    /// Raised some twenty times a second while frames stand still, for what must stay alive meanwhile.
    static Signal<>& WhilePaused();
    /// Raised once each picture has gone to the window.
    static Signal<>& Presented();
    /// Raised once a picture has gone, when the next frame is not due yet, with the moment when it is: what waits on
    /// another thread may wait until then rather than for the next frame. Not raised when frames are not held back, or
    /// when the next is wanted at once.
    static Signal<std::chrono::steady_clock::time_point>& BetweenFrames();
    /// Where the display goes away, the process ends from inside `Run`, once the quit hooks have run, with this status:
    /// 0 unless it is set.
    static void SetExitStatus(int status);

private:
    void SetPaused(bool paused);

    Window _window;
    Renderer _renderer;
    AudioDevice _audio;
};

} // namespace mt
