#pragma once

#include <filesystem>
#include <string_view>

#include "support/Process.h"

namespace mt::test {

/// The real `marrowtide-server`, started beside this program's own file and listening on any free port.
class ServerProgram {
public:
    /// Waits until it listens. `options` are added to its command line as they stand.
    ServerProgram(const std::filesystem::path& folder, std::string_view options = {});

    uint16_t Port() const { return _port; }
    Process& Program() { return _process; }

private:
    Process _process;
    uint16_t _port = 0;
};

} // namespace mt::test
