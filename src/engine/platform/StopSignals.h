#pragma once

namespace mt {

/// The ways in which a desktop process is told to end (Ctrl+C, `kill`, the terminal that started it closing) all come
/// to one request, which the main loop takes like a closed window: the game quits, and saves as it does. Caught from
/// the first moment of `main`, so that none of them can end the process before the game has had its say.
namespace StopSignals {

/// Catches SIGINT, SIGTERM and SIGHUP, unless they came ignored, and lets a write to a pipe that nobody reads any more
/// fail instead of ending the process. Tools and tests leave it alone, and die of a signal as usual.
void Catch();
/// Whether one has come since `Catch`, or `Request` was called. Stays so.
bool Requested();
/// For what ends the process in another way, such as the display going away. Safe inside a signal handler.
void Request();

} // namespace StopSignals
} // namespace mt
