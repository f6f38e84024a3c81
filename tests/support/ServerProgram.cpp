#include "support/ServerProgram.h"

#include <fstream>
#include <thread>

#include "engine/base/Error.h"

namespace mt::test {
namespace {

std::filesystem::path Beside(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

} // namespace

ServerProgram::ServerProgram(const std::filesystem::path& folder, std::string_view options)
    : _process(fmt::format("'{}' --data-dir '{}' --port 0 {} > '{}'", Beside("marrowtide-server").string(),
                           folder.string(), options, (folder / "said.txt").string())) {
    const std::string_view said = "Listening on ";
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20); _port == 0;) {
        if (std::chrono::steady_clock::now() > deadline) throw Error("the server in {} did not start", folder.string());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(folder / "said.txt");
        std::string line;
        if (std::getline(file, line) && line.starts_with(said) && line.find(':') != std::string::npos)
            _port = static_cast<uint16_t>(std::stoi(line.substr(line.rfind(':') + 1)));
    }
}

} // namespace mt::test
