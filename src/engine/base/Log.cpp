/*
 * Writes each line to the console if its level is high enough, then passes it to the registered
 * hooks, all under one lock. Hooks register on construction and leave on destruction. A line
 * logged by a receiver re-enters `Write` on the same thread and stops after the console.
 */
#include "engine/base/Log.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

#include <fmt/chrono.h>

#include "engine/base/Names.h"

namespace mt {
namespace {

struct Sinks {
    // Recursive, because a receiver may log or create a hook while `Write` holds it.
    std::recursive_mutex mutex;
    /// Lines of at least this level also go to the standard error stream.
    LogLevel consoleLevel = LogLevel::Warning;
    bool timed = false;
    std::vector<const LogHook::Receiver*> receivers;
    bool delivering = false;
};

// Never destroyed, so that destructors may log at exit.
Sinks& TheSinks() {
    static auto* sinks = new Sinks;
    return *sinks;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    if (level >= sinks.consoleLevel) {
        std::string time;
        if (sinks.timed) {
            const auto now = std::chrono::system_clock::now();
            const auto milliseconds =
                std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
            time = fmt::format("{:%Y-%m-%d %H:%M:%S}.{:03} ", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                               milliseconds);
        }
        std::fputs(fmt::format("{}{}: {}\n", time, NameOf(level), message).c_str(), stderr);
    }
    // Without this, a receiver that logs would be called again for its own line, without end.
    if (sinks.delivering) return;

    sinks.delivering = true;
    // By index, since a receiver may add another. NOLINTNEXTLINE(modernize-loop-convert)
    for (size_t i = 0; i < sinks.receivers.size(); ++i) Guarded([&] { (*sinks.receivers[i])(level, message); });
    // Reached even when a receiver throws, since `Guarded` swallows the exception.
    sinks.delivering = false;
}

void Log::ToConsole(LogLevel least, bool timed) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    sinks.consoleLevel = least;
    sinks.timed = timed;
}

LogHook::LogHook(Receiver receiver) : _receiver(std::move(receiver)) {
    const std::scoped_lock lock(TheSinks().mutex);
    TheSinks().receivers.push_back(&_receiver);
}

LogHook::~LogHook() {
    // Waits for a delivery on another thread to finish, so `_receiver` is not destroyed in the
    // middle of a call.
    const std::scoped_lock lock(TheSinks().mutex);
    std::erase(TheSinks().receivers, &_receiver);
}

} // namespace mt
