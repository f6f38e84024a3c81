#include "support/Process.h"

#include <csignal>
#include <utility>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Error.h"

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

bool Process::HasEnded() {
    int status = 0;
    if (_id > 0 && waitpid(_id, &status, WNOHANG) == _id) {
        _id = 0;
        if (WIFEXITED(status)) _exitCode = WEXITSTATUS(status);
    }
    return _id == 0;
}

int Process::Terminate() {
    if (_id > 0) kill(_id, SIGTERM);
    return Wait();
}

void Process::Kill() {
    if (_id > 0) kill(_id, SIGKILL);
    Wait();
}

} // namespace mt::test
