/*
 * Writes reports as single lines of JSON with their time and kind.
 */
#include "services/diagnostics/ReportFile.h"

#include "engine/base/Log.h"
#include "engine/platform/Calendar.h"

namespace mt {

// The size, in bytes, at which the file is rolled over.
ReportFile::ReportFile(std::string_view name) : _file(name, 250'000) {}

void ReportFile::Write(std::string_view kind, Json values) const {
    const Json report =
        Json::Object({{"time", DateTime::Now().ToText()}, {"kind", kind}, {"values", std::move(values)}});
    // A full disk must not stop the game, so the failure becomes a warning.
    try {
        _file.Append(report.ToText() + "\n");
    } catch (const std::exception& error) {
        Log::Warning("A report was dropped: {}", error.what());
    }
}

} // namespace mt
