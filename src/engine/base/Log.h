#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include <fmt/format.h>

namespace mt {

enum class LogLevel { Info, Warning, Error, Exception };

/// Safe to use from any thread.
namespace Log {

void Write(LogLevel level, std::string_view message);
/// Which lines also go to the standard error stream (from warnings on, unless told otherwise), and whether each begins
/// with the time, in UTC, as a program that runs unattended wants them.
void ToConsole(LogLevel least, bool timed);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

} // namespace Log

/// Receives every log line while it exists: on the thread that logs, one line at a time.
/// What a hook logs itself reaches the console only.
class LogHook {
public:
    using Receiver = std::function<void(LogLevel, std::string_view)>;

    explicit LogHook(Receiver receiver);
    ~LogHook();
    LogHook(const LogHook&) = delete;
    LogHook& operator=(const LogHook&) = delete;

private:
    Receiver _receiver;
};

/// Runs game code on the engine's behalf: an exception is logged, and the caller goes on.
template <class Function>
void Guarded(Function&& function) noexcept {
    try {
        function();
    } catch (const std::exception& exception) {
        Log::Write(LogLevel::Exception, exception.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, "unknown exception");
    }
}

} // namespace mt
