#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Bitmap.h"

namespace mt {

struct WindowOptions {
    std::string title;
    /// Zero picks a size that suits the display.
    IVec2 size;
    bool fullscreen = false;
    /// What the desktop shows for the window in its task bar and switcher; none leaves the desktop's own.
    Bitmap icon;
    /// Needs no display and shows nothing: for drawing into pictures.
    bool offscreen = false;
    /// Runs on another thread when the display goes away while a picture is being shown, a swap that never ends: quits
    /// the game, and ends the process.
    std::function<void()> takeOver;
    /// Told the window's size in pixels as soon as it is open, before its graphics are ready, which takes a while: time
    /// to start work that the first picture needs.
    std::function<void(IVec2)> opened;
};

/// The size of a window that was to be `wanted` large, whose frame (title bar and borders) adds `frame`, so that frame
/// and all fit in the desktop's work area `room`: as large as wanted at most, and of the same shape.
IVec2 FitWindow(IVec2 wanted, IVec2 room, IVec2 frame);

/// The one window, with a current OpenGL ES 3.0 context. It feeds `Input`, keeps `Screen` true, and tells `Device`
/// whether it is powerful. F11 switches between the window and the full screen.
class Window {
public:
    /// Throws, with one line for the player, when there is no display or no OpenGL ES 3.0.
    explicit Window(const WindowOptions& options);
    ~Window();

    /// Has the X input method keep what it reads at every start in `folder`, unless the player has chosen a place for
    /// that. It sets the environment, so it comes before any other thread is started.
    static void KeepInputTablesIn(const std::filesystem::path& folder);

    /// Handles what has happened since the last call, first waiting up to so long for anything to happen.
    void PollEvents(int waitMilliseconds = 0);
    /// Shows what was drawn.
    void Present();

    /// Minimised, or the focus has gone elsewhere. A window that never had the focus has not lost it.
    bool IsInBackground() const;
    /// Whether the window was closed since the last call, or the process was told to stop (`StopSignals`), or the
    /// display went away.
    bool TakeQuitRequest();
    /// Nothing is shown any more, and the window only waits to be closed.
    bool IsDisplayLost() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace mt
