#pragma once

#include <algorithm>

#include "core/SharedTime.h"

namespace mt {

// Nothing in the rules ticks: a timer is a stored timestamp, compared with the server's time when it is read.

inline int64_t MillisecondsUntil(int64_t timestamp) {
    return std::max<int64_t>(timestamp - SharedTime::GetTimestamp(), 0);
}

inline int64_t SecondsLater(int64_t timestamp, int64_t seconds) { return timestamp + seconds * 1000; }

/// The whole seconds that are left of a wait which began at `start`.
inline int64_t SecondsLeft(int64_t start, int64_t seconds) {
    return MillisecondsUntil(SecondsLater(start, seconds)) / 1000;
}

} // namespace mt
