#pragma once

#include <cstdint>

namespace mt {

/// Real time, as opposed to the frame's. Safe to use from any thread.
namespace Clock {

/// From an arbitrary start. Never goes back, and goes on while the device sleeps.
int64_t MonotonicMilliseconds();
/// Since 1970 by the device's calendar, which its owner may set to anything.
int64_t UnixMilliseconds();
/// Since the system started this process, so that loading the program and its libraries counts too. By the system's
/// clock, whatever drives the others.
double MillisecondsSinceProcessStart();

// Tests drive the clocks. Like the real ones, driven clocks outlast a restart.

/// Stops both clocks, with the calendar at this moment.
void Freeze(int64_t unixMilliseconds);
/// Lets time pass at once, frozen or not.
void Advance(int64_t milliseconds);
/// Moves the calendar alone, either way, as a player who sets the date would.
void ShiftCalendar(int64_t milliseconds);
/// Goes back to the system's clocks.
void Release();

} // namespace Clock
} // namespace mt
