#pragma once

#include <string_view>

#include <sys/types.h>

namespace mt::test {

/// Another program, started by a shell command. It outlives neither this object nor the test's process.
class Process {
public:
    explicit Process(std::string_view command);
    ~Process() { Terminate(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// The exit code, or -1 if a signal ended it.
    int Wait();
    /// Without waiting.
    bool HasEnded();
    /// Asks it to end, and waits.
    int Terminate();
    /// Ends it without warning, and waits.
    void Kill();
    /// Of the program that the command ends in, when it runs one program and nothing else; 0 once it has ended.
    pid_t Id() const { return _id; }

private:
    pid_t _id = 0;
    int _exitCode = -1;
};

} // namespace mt::test
