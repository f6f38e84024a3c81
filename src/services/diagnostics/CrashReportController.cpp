/*
 * Listens to the log and copies serious messages, with the stack that led to them, to a report
 * file. Init brings the listener into being.
 */
#include "services/diagnostics/CrashReportController.h"

#include <thread>

#include "engine/base/Global.h"
#include "services/diagnostics/LogManager.h"
#include "services/diagnostics/ReportFile.h"

namespace mt {
namespace {

class CrashReports {
    void LogException(LogLevel level, std::string_view message) const {
        if (level >= LogLevel::Error && std::this_thread::get_id() == _mainThread)
            _file.Write("exception", Json::Object({{"message", message}, {"cause", CurrentStackTrace()}}));
    }

    ReportFile _file{"crashes.jsonl"};
    // Taken when the object is created, which is why Init has to run on the main thread.
    std::thread::id _mainThread = std::this_thread::get_id();
    // Declared last so that the file and thread id are ready before the first message can arrive,
    // and outlive the hook.
    LogHook _hook{[this](LogLevel level, std::string_view message) { LogException(level, message); }};
};

Global<CrashReports> reports;

} // namespace

// Asks without dereferencing, since that is how Init starts the reports.
bool CrashReportController::IsSessionStarted() { return reports.InUse(); }

void CrashReportController::Init() {
    *reports;
    Log::Info("Crash reports started");
}

} // namespace mt
