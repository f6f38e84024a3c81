#include "engine/platform/StopSignals.h"

#include <atomic>
#include <csignal>

namespace mt::StopSignals {
namespace {

std::atomic<bool> requested = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");

void OnSignal(int /*number*/) { Request(); }

} // namespace

void Catch() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // So that a wait for a file or a socket goes on; the main loop looks at the request often enough.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        // Started by `nohup`, or in the background of a shell: whoever started it wants it to outlive that.
        struct sigaction inherited {};
        if (sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
}

bool Requested() { return requested.load(); }

void Request() { requested.store(true); }

} // namespace mt::StopSignals
