#pragma once

#include "engine/base/Log.h"
#include "services/diagnostics/RollingFile.h"

namespace mt {

/// Writes every log line of every thread to "LogFile" while it exists. The last run's log becomes "LogFile.old".
class LogManager {
public:
    static constexpr uintmax_t maxFileSize = 400'000;

    LogManager();

private:
    void WriteToFile(LogLevel level, std::string_view message) const;

    RollingFile _file;
    LogHook _hook;
};

/// The calling thread's frames, one a line.
std::string CurrentStackTrace();

} // namespace mt
