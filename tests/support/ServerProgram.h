#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/Process.h"

namespace mt::test {

/// The real `marrowtide-server`, started beside this program's own file and listening on any free port.
class ServerProgram {
public:
    /// Waits until it listens. `options` are added to its command line as they stand, and `launcher` comes before it,
    /// as a command that runs the words that follow it.
    ServerProgram(const std::filesystem::path& folder, std::string_view options = {}, std::string_view launcher = {});

    uint16_t Port() const { return _port; }
    Process& Program() { return _process; }
    /// What it has written to its standard output, and to its log on the standard error.
    std::string Said() const;
    std::string Logged() const;

private:
    std::filesystem::path _said, _logged;
    Process _process;
    uint16_t _port = 0;
};

} // namespace mt::test
