#pragma once

#include <string_view>
#include <thread>

#include <sys/types.h>

namespace mt::test {

/// Another program, started by a shell command. It outlives neither this object nor the test's process.
class Process {
public:
    /// In a terminal of its own, the command is what the terminal runs, as if a player had typed it there.
    explicit Process(std::string_view command, bool inTerminal = false);
    ~Process();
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
    /// Does not wait.
    void Send(int signal) const;
    /// Whether it has set a handler for the signal yet.
    bool Catches(int signal) const;
    /// As when the player closes the terminal's window: it hangs up, and what is written to it goes nowhere.
    void CloseTerminal();

private:
    pid_t _id = 0;
    int _terminal = -1;
    /// Reads what the program writes to its terminal, which would otherwise fill up and hold the program.
    std::jthread _reader;
    int _exitCode = -1;
};

} // namespace mt::test
