#include "engine/desktop/Alert.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/StopSignals.h"

namespace mt::Alert {
namespace {

using namespace std::chrono_literals;

std::function<void(std::string_view, std::string_view)> shower;

/// The box is a program of its own, so that nothing of the game's has to run in a process that shows it.
constexpr const char* BoxProgram = "zenity";

/// Where the program is on the search path, or empty.
std::string Find(std::string_view program) {
    const char* path = std::getenv("PATH");
    for (std::string_view folders = path && *path ? path : "/usr/bin:/bin"; !folders.empty();) {
        const std::string_view folder = folders.substr(0, folders.find(':'));
        folders.remove_prefix(std::min(folders.size(), folder.size() + 1));
        std::string file = fmt::format("{}/{}", folder.empty() ? "." : folder, program);
        if (access(file.c_str(), X_OK) == 0) return file;
    }
    return {};
}

/// Starts the program, or gives 0. Everything that the new process needs is made before the fork, and between the fork
/// and the program's start it only makes system calls: other threads of the game may have held the allocator's lock or
/// any other at the fork, and the copy of the game that the new process holds for that moment never runs.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0) return std::max<pid_t>(child, 0);
    // The box goes with the game, however the game ends, even by SIGKILL.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(number, &usual, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Neither the game's lock on its data folder nor its sockets may live on in the box; what the toolkit says of
    // itself goes nowhere, as the message is in the log already.
    const int nowhere = open("/dev/null", O_RDWR);
    if (nowhere >= 0) {
        dup2(nowhere, STDIN_FILENO);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
    }
    close_range(3, ~0U, 0);
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
}

} // namespace

std::string Lined(std::string_view text, size_t columns) {
    std::string lined;
    size_t column = 0, lastSpace = std::string::npos;
    for (const char c : text) {
        lined += c;
        if (c == '\n') {
            column = 0;
            lastSpace = std::string::npos;
            continue;
        }
        if (c == ' ') lastSpace = lined.size() - 1;
        // A letter's later bytes take no column.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column;
        if (column > columns && lastSpace != std::string::npos) {
            lined[lastSpace] = '\n';
            column = 0;
            for (size_t at = lastSpace + 1; at < lined.size(); ++at)
                column += (static_cast<unsigned char>(lined[at]) & 0xC0) != 0x80;
            lastSpace = std::string::npos;
        }
    }
    return lined;
}

void Show(std::string_view title, std::string_view text, std::string_view button) {
    Log::Error("{}: {}", title, text);
    if (shower) return shower(title, text);
    if (StopSignals::Requested()) return;
    const auto has = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!has("DISPLAY") && !has("WAYLAND_DISPLAY")) return;
    // Each text is one argument, given as it is: no shell reads it, and the box shows no markup.
    std::vector<std::string> arguments{BoxProgram, "--error",          "--no-markup", "--no-wrap",
                                       "--title",  std::string(title), "--text",      Lined(text)};
    if (!button.empty()) arguments.insert(arguments.end(), {"--ok-label", std::string(button)});
    const std::string program = Find(BoxProgram);
    if (program.empty()) return Log::Warning("The message cannot be shown: there is no {} to show it", BoxProgram);
    const pid_t box = Spawn(program, arguments);
    if (box == 0) return Log::Warning("The message cannot be shown: {}", std::strerror(errno));
    // The box ends with the player's button, with its display, or when the game is told to stop.
    // A box that does not end when it is asked to is ended all the same.
    int status = 0;
    bool stopped = false;
    std::chrono::steady_clock::time_point killAt;
    for (;;) {
        const pid_t ended = waitpid(box, &status, WNOHANG);
        if (ended == box || (ended < 0 && errno != EINTR)) break;
        if (!stopped && StopSignals::Requested()) {
            kill(box, SIGTERM);
            stopped = true;
            killAt = std::chrono::steady_clock::now() + 2s;
        } else if (stopped && std::chrono::steady_clock::now() > killAt) {
            kill(box, SIGKILL);
        }
        std::this_thread::sleep_for(20ms);
    }
    if (!stopped && WIFEXITED(status) && WEXITSTATUS(status) == 127)
        Log::Warning("The message cannot be shown: {} did not start", program);
}

void Use(std::function<void(std::string_view, std::string_view)> replacement) { shower = std::move(replacement); }

} // namespace mt::Alert
