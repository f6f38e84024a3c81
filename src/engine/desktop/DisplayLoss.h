#pragma once

#include <atomic>
#include <functional>
#include <thread>

struct SDL_Window;
struct _XDisplay;

namespace mt {

/// Watches the connection to the window's display, so that the game quits, and saves, when the display goes away (the X
/// server ends, or the connection breaks), as if the window had been closed, instead of being ended where it stands.
///
/// The graphics driver spins for ever in a swap on a dead connection. Swaps go through here: none starts once the loss
/// is known, and when one had already started, the watch gives up on the main thread and runs `takeOver` itself.
class DisplayWatch {
public:
    /// Watches nothing on another kind of display.
    DisplayWatch(SDL_Window* window, std::function<void()> takeOver);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    bool IsLost() const { return _lost; }
    void Swap();

private:
    void Watch(const std::stop_token& stop, int connection);
    void OnLost();
    [[noreturn]] void TakeOver();
    static int OnConnectionBroken(_XDisplay* display);

    SDL_Window* _window;
    std::function<void()> _takeOver;
    std::atomic<bool> _lost = false;
    std::atomic<bool> _swapping = false;
    std::jthread _watcher;
};

} // namespace mt
