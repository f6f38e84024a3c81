#include "engine/desktop/DisplayLoss.h"

#include <chrono>

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/StopSignals.h"

namespace mt {
namespace {

using namespace std::chrono_literals;

constexpr auto PatienceWithASwap = 2s;
constexpr int WatchMilliseconds = 50;

DisplayWatch* current = nullptr;
std::thread::id mainThread;

} // namespace

DisplayWatch::DisplayWatch(SDL_Window* window, std::function<void()> takeOver)
    : _window(window), _takeOver(std::move(takeOver)) {
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return;
    current = this;
    mainThread = std::this_thread::get_id();
    XSetIOErrorHandler(OnConnectionBroken);
    _watcher = std::jthread([this, connection = ConnectionNumber(system.info.x11.display)](
                                const std::stop_token& stop) { Watch(stop, connection); });
}

DisplayWatch::~DisplayWatch() {
    if (current != this) return;
    _watcher = {};
    current = nullptr;
}

void DisplayWatch::Swap() {
    if (_lost) return;
    _swapping = true;
    SDL_GL_SwapWindow(_window);
    // The watch has taken over: this thread must not touch the game again.
    if (!_swapping.exchange(false))
        for (;;) pause();
}

void DisplayWatch::Watch(const std::stop_token& stop, int connection) {
    // Only looks: the socket's data is Xlib's to read.
    pollfd watched{.fd = connection, .events = POLLRDHUP};
    while (!stop.stop_requested()) {
        if (poll(&watched, 1, WatchMilliseconds) <= 0 || !(watched.revents & (POLLRDHUP | POLLHUP | POLLERR))) continue;
        OnLost();
        const auto end = std::chrono::steady_clock::now() + PatienceWithASwap;
        while (_swapping && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
        if (_swapping.exchange(false)) {
            Log::Warning("The last picture never left, and the game ends without it");
            TakeOver();
        }
        return;
    }
}

void DisplayWatch::OnLost() {
    if (_lost.exchange(true)) return;
    Log::Warning("The connection to the display is lost");
    StopSignals::Request();
}

void DisplayWatch::TakeOver() {
    static std::atomic<bool> taken = false;
    if (!taken.exchange(true) && _takeOver) _takeOver();
    // Another thread is ending the process.
    for (;;) pause();
}

int DisplayWatch::OnConnectionBroken(Display* /*display*/) {
    // The window's library and the graphics driver keep more than one connection, and Xlib ends the process once this
    // returns. On the main thread the game is between two of its own steps, and may as well end from here; another
    // thread waits for the main loop to take the request.
    if (!current) return 0;
    current->OnLost();
    if (std::this_thread::get_id() == mainThread) current->TakeOver();
    for (;;) pause();
}

} // namespace mt
