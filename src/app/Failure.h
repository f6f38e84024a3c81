#pragma once

#include <exception>

namespace mt {

/// Ends the game over a failure that leaves it nothing to go on with, such as its data folder or its content. The
/// player is told in the system's own box (`Alert`), in their language while its texts can still be read, and the
/// process ends with status 1 once the box is closed. The box says what is wrong in the player's words, and names the
/// file where one is at fault; the error's own account goes to the log.
namespace Failure {

/// For the main function, once the window has gone.
void Tell(const std::exception& error);
/// From inside the game: tells, and quits at the end of the frame. The quit hooks run as on any quit.
void End(const std::exception& error);
/// 1 after `End`, else 0.
int ExitStatus();

} // namespace Failure
} // namespace mt
