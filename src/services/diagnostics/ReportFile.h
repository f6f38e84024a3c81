#pragma once

#include "engine/base/Json.h"
#include "services/diagnostics/RollingFile.h"

namespace mt {

/// What stands in for an outside service that takes reports: one JSON object a line, kept on the device. A report that
/// cannot be written is dropped.
class ReportFile {
public:
    explicit ReportFile(std::string_view name);

    void Write(std::string_view kind, Json values) const;

private:
    RollingFile _file;
};

} // namespace mt
