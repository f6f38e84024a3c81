#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mt {

/// Tells the player of a failure in a box of the system's own, which needs neither the game's window nor its content:
/// for what happens before there is a window, or breaks what the game would show. Each message is logged as an error as
/// well. The box is a program of its own (zenity), which ends with the game however the game ends. Waits until the
/// player closes the box, its display goes away, or a stop is requested (`StopSignals`); with no display to show it on,
/// or once a stop has been requested, the log is all there is.
namespace Alert {

/// The button says `button`, or the system's own word where it is empty.
void Show(std::string_view title, std::string_view text, std::string_view button = {});
/// The system's box does not wrap its text, and a long line runs off the screen: this breaks lines at spaces so that
/// none is longer than the columns, where a space allows it.
std::string Lined(std::string_view text, size_t columns = 72);
/// Takes the box's place, also after a restart; an empty function gives it back. Tests never wait for a box.
void Use(std::function<void(std::string_view title, std::string_view text)> shower);

} // namespace Alert
} // namespace mt
