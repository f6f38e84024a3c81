#pragma once

namespace mt {

/// Keeps the errors that the main thread logs in "crashes.jsonl".
namespace CrashReportController {

bool IsSessionStarted();
/// From the main thread.
void Init();

} // namespace CrashReportController

} // namespace mt
