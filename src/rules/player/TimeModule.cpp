/*
 * Measures the time since a stored start, where 0 means not started and the first read starts it.
 */
#include "rules/player/TimeModule.h"

#include "core/SharedTime.h"

namespace mt {

int64_t TimeModule::GetStartTime() {
    if (State.StartTime == 0) Reset();
    return State.StartTime;
}

int64_t TimeModule::GetTimeSinceStart() {
    // Read before the clock, since this call may set the start.
    const int64_t start = GetStartTime();
    return SharedTime::GetTimestamp() - start;
}

void TimeModule::Reset() { State.StartTime = SharedTime::GetTimestamp(); }

} // namespace mt
