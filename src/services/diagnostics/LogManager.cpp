/*
 * Copies log messages to a file, starting a fresh one with a header about the device for each run.
 * It also supplies the stack traces that go with errors, here and in the crash reports.
 */
#include "services/diagnostics/LogManager.h"

#include <execinfo.h>

#include "engine/base/Names.h"
#include "engine/platform/Calendar.h"
#include "engine/platform/Device.h"

namespace mt {

LogManager::LogManager()
    : _file("LogFile", maxFileSize),
      _hook([this](LogLevel level, std::string_view message) { WriteToFile(level, message); }) {
    Guarded([this] {
        // Moves the last run's log away first, so that the header opens a new file.
        _file.Rotate();
        _file.Append(
            fmt::format("START NEW DEBUG SESSION\r\nOS: {}\r\nDevice: {}\r\nProcessor: {}\r\nMemory: {} Mb\r\n",
                        Device::OperatingSystem(), Device::Model(), Device::Processor(), Device::MemoryMegabytes()));
    });
    Log::Info("Log manager inited");
}

// What this throws reaches the console only: a hook never hears itself.
void LogManager::WriteToFile(LogLevel level, std::string_view message) const {
    // Info is written as "Log"; other levels go by their own names.
    const std::string kind = level == LogLevel::Info ? "Log" : NameOf(level);
    _file.Append(fmt::format("{} {} Message: {}\n Stack: \n\n", kind, LocalTimeText(), message));
    if (level >= LogLevel::Error) _file.Append(CurrentStackTrace() + "\n");
}

std::string CurrentStackTrace() {
    // Deeper stacks are cut to the 32 innermost frames.
    std::array<void*, 32> frames{};
    const int count = backtrace(frames.data(), frames.size());
    // The names come in one malloc block, so a single free releases them all. The result is null
    // if memory runs out, and the trace is then empty.
    const std::unique_ptr<char*, void (*)(void*)> lines(backtrace_symbols(frames.data(), count), std::free);
    std::string trace;
    for (int i = 0; lines && i < count; ++i) trace.append(lines.get()[i]).append("\n");
    return trace;
}

} // namespace mt
