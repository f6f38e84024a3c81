#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/base/Names.h"

namespace mt {
namespace {

/// Lines of at least this level also go to the standard error stream.
constexpr LogLevel consoleLevel = LogLevel::Warning;

struct Sinks {
    std::recursive_mutex mutex;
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
    if (level >= consoleLevel) std::fputs(fmt::format("{}: {}\n", NameOf(level), message).c_str(), stderr);
    if (sinks.delivering) return;

    sinks.delivering = true;
    // By index, since a receiver may add another. NOLINTNEXTLINE(modernize-loop-convert)
    for (size_t i = 0; i < sinks.receivers.size(); ++i) Guarded([&] { (*sinks.receivers[i])(level, message); });
    sinks.delivering = false;
}

LogHook::LogHook(Receiver receiver) : _receiver(std::move(receiver)) {
    const std::scoped_lock lock(TheSinks().mutex);
    TheSinks().receivers.push_back(&_receiver);
}

LogHook::~LogHook() {
    const std::scoped_lock lock(TheSinks().mutex);
    std::erase(TheSinks().receivers, &_receiver);
}

} // namespace mt
