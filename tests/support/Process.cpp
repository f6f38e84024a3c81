/*
 * Runs a shell command as a child process and sees to its end. A positive `_id` means that the
 * child has not been reaped yet; reaping sets it to 0, after which signals are no longer sent and
 * waiting returns the stored exit code. With a terminal, a thread drains the output until the
 * terminal is closed.
 */
#include "support/Process.h"

#include <csignal>
#include <fstream>
#include <utility>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Error.h"

namespace mt::test {

Process::Process(std::string_view command, bool inTerminal) {
    // `exec` puts the program in the shell's place, so `_id` and the signals sent to it belong to
    // the program and not to a shell around it.
    const std::string line = fmt::format("exec {}", command);
    int terminal = -1;
    if (inTerminal && openpty(&_terminal, &terminal, nullptr, nullptr, nullptr) != 0)
        throw Error("cannot open a terminal for {}", command);
    _id = fork();
    if (_id < 0) throw Error("cannot start {}", command);
    if (_id > 0) {
        if (terminal < 0) return;
        close(terminal);
        _reader = std::jthread([master = _terminal](const std::stop_token& stop) {
            pollfd watched{.fd = master, .events = POLLIN};
            // The poll gives up after 20 ms, so a stop request is noticed even when nothing is
            // written.
            for (char block[4096]; !stop.stop_requested();)
                if (poll(&watched, 1, 20) > 0 && read(master, block, sizeof block) <= 0) return;
        });
        return;
    }
    // The setting survives the exec, so the program gets SIGTERM when the thread that started it
    // ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (terminal >= 0) {
        // A session of its own, which the terminal leads, as a terminal's window gives the shell that it starts.
        setsid();
        // Only a session leader can take a controlling terminal, so `setsid` has to come first.
        ioctl(terminal, TIOCSCTTY, 0);
        for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(terminal, standard);
        close(terminal);
        close(_terminal);
    }
    execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
    // Reached only if the exec failed. `_exit` skips the exit handlers and stream buffers copied
    // from the parent.
    _exit(127);
}

Process::~Process() {
    Terminate();
    CloseTerminal();
}

int Process::Wait() {
    int status = 0;
    if (_id > 0 && waitpid(std::exchange(_id, 0), &status, 0) > 0 && WIFEXITED(status)) _exitCode = WEXITSTATUS(status);
    return _exitCode;
}

bool Process::HasEnded() {
    int status = 0;
    // While the child runs, WNOHANG makes this 0, and `_id` is kept.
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

void Process::Send(int signal) const {
    if (_id > 0) kill(_id, signal);
}

bool Process::Catches(int signal) const {
    std::ifstream status(fmt::format("/proc/{}/status", _id));
    // The mask is hexadecimal with signal 1 in the lowest bit: SIGTERM, 15, is bit 14, or 0x4000.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

void Process::CloseTerminal() {
    // Assigning an empty thread stops and joins the reader, which must be done with the descriptor
    // before it is closed.
    _reader = {};
    if (_terminal >= 0) close(std::exchange(_terminal, -1));
}

} // namespace mt::test
