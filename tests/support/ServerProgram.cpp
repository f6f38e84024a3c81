/*
 * Starts the server with its two output streams redirected to files next to the data folder, then
 * polls the first file until it names the port. The same files are read again whenever a test asks
 * what the server said or logged.
 */
#include "support/ServerProgram.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Error.h"

namespace mt::test {
namespace {

std::filesystem::path Beside(std::string_view name) {
    // The link leads to the running executable, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

ServerProgram::ServerProgram(const std::filesystem::path& folder, std::string_view options, std::string_view launcher)
    : _said(folder.string() + ".said.txt"),
      _logged(folder.string() + ".log.txt"),
      _process(fmt::format("{} '{}' --data-dir '{}' --port 0 {} > '{}' 2> '{}'", launcher,
                           Beside("marrowtide-server").string(), folder.string(), options, _said.string(),
                           _logged.string())) {
    const std::string_view said = "Listening on ";
    // A port of 0 means not known yet. The file is reopened every 10 ms, for up to 20 seconds, and
    // the error then carries the server's log.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); _port == 0;) {
        if (std::chrono::steady_clock::now() > deadline)
            throw Error("the server in {} did not start: {}", folder.string(), Logged());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(_said);
        std::string line;
        // The port follows the last colon, since an address may contain colons too: "Listening on
        // [::1]:4512" gives 4512.
        if (std::getline(file, line) && line.starts_with(said) && line.find(':') != std::string::npos)
            _port = static_cast<uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
    }
}

std::string ServerProgram::Said() const { return Contents(_said); }

std::string ServerProgram::Logged() const { return Contents(_logged); }

} // namespace mt::test
