/*
 * Gives each of the two clocks as the system's time plus an offset from one shared record, guarded
 * by a mutex. Freezing makes the system's part 0, so that the offsets alone are the time and stand
 * still until they are moved or Release clears the record. The time since the process started goes
 * around the record.
 */
#include "engine/platform/Clock.h"

#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

#include <unistd.h>

#include "engine/base/Error.h"

namespace mt::Clock {
namespace {

struct Drive {
    bool frozen = false;
    // Added to the system's clocks; while frozen they are the whole reading.
    int64_t monotonic = 0;
    int64_t calendar = 0;
};

std::mutex mutex;
Drive drive;

// Reads the drive, so the caller must hold the mutex; it must not be locked again here, as a
// std::mutex is not recursive.
int64_t SystemMilliseconds(clockid_t clock) {
    if (drive.frozen) return 0;
    timespec now{};
    clock_gettime(clock, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

} // namespace

int64_t MonotonicMilliseconds() {
    const std::lock_guard lock(mutex);
    return SystemMilliseconds(CLOCK_BOOTTIME) + drive.monotonic;
}

int64_t UnixMilliseconds() {
    const std::lock_guard lock(mutex);
    return SystemMilliseconds(CLOCK_REALTIME) + drive.calendar;
}

double MillisecondsSinceProcessStart() {
    // The start time is the 22nd field, in clock ticks since boot; the name before it may hold spaces and brackets.
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // Past the bracket and the space the third field comes first; the loop drops fields 3 to 21.
    for (int i = 3; i < 22; ++i) fields >> field;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    if (!fields) throw Error("the start of the process is unknown");
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
            static_cast<double>(startTicks) / ticksPerSecond) *
           1e3;
}

void Freeze(int64_t unixMilliseconds) {
    const std::lock_guard lock(mutex);
    // The right side is worked out before the assignment and so sees the old state: the monotonic
    // clock stops at its present reading, and freezing again while frozen keeps that reading.
    drive = {true, SystemMilliseconds(CLOCK_BOOTTIME) + drive.monotonic, unixMilliseconds};
}

void Advance(int64_t milliseconds) {
    const std::lock_guard lock(mutex);
    drive.monotonic += milliseconds;
    drive.calendar += milliseconds;
}

void ShiftCalendar(int64_t milliseconds) {
    const std::lock_guard lock(mutex);
    drive.calendar += milliseconds;
}

void Release() {
    const std::lock_guard lock(mutex);
    drive = {};
}

} // namespace mt::Clock
