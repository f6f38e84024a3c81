#include "support/Process.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <utility>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Error.h"
#include "support/Test.h"

namespace mt::test {

Process::Process(std::string_view command) {
    const std::string line = fmt::format("exec {}", command);
    _id = fork();
    if (_id < 0) throw Error("cannot start {}", command);
    if (_id > 0) return;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
    _exit(127);
}

int Process::Wait() {
    int status = 0;
    if (_id > 0 && waitpid(std::exchange(_id, 0), &status, 0) > 0 && WIFEXITED(status)) _exitCode = WEXITSTATUS(status);
    return _exitCode;
}

int Process::Terminate() {
    if (_id > 0) kill(_id, SIGTERM);
    return Wait();
}

void Process::Kill() {
    if (_id > 0) kill(_id, SIGKILL);
    Wait();
}

VirtualDisplay::VirtualDisplay(int width, int height)
    : _numberFile(TemporaryFolder() / fmt::format("display-{}x{}", width, height)),
      _server(fmt::format("Xvfb -displayfd 1 -screen 0 {}x{}x24 -nolisten tcp -noreset > '{}' 2>/dev/null", width,
                          height, _numberFile.string())) {
    using namespace std::chrono_literals;
    // The server writes its number and a line break once it takes connections; a busy machine needs patience.
    for (const auto end = std::chrono::steady_clock::now() + 120s;; std::this_thread::sleep_for(50ms)) {
        std::ifstream file(_numberFile);
        const std::string text((std::istreambuf_iterator<char>(file)), {});
        if (text.find('\n') != std::string::npos) return;
        if (std::chrono::steady_clock::now() > end) throw Error("the virtual display never started");
    }
}

std::string VirtualDisplay::On(std::string_view command) const {
    int number = 0;
    std::ifstream(_numberFile) >> number;
    return fmt::format("env DISPLAY=:{} {}", number, command);
}

void VirtualDisplay::Do(std::string_view gestures) const {
    if (Process(On(fmt::format("xdotool {}", gestures))).Wait() != 0) throw Error("cannot {}", gestures);
}

} // namespace mt::test
