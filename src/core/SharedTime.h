#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Bytes.h"
#include "engine/base/Global.h"
#include "engine/platform/Calendar.h"

namespace mt {

/// The server's time, carried forward by the device's monotonic clock, so that setting the device's date moves no
/// timer. A timestamp counts milliseconds since 0001-01-01 00:00 UTC.
class SharedTime {
public:
    /// Runs when the server's time is asked for before any sync.
    static inline Global<std::function<void()>> UnsyncTimeDetect;

    /// The server's time, or else the device's wall clock.
    static int64_t GetTimestamp(bool synced = true);
    /// Throws before the first sync.
    static int64_t GetSyncedTimestamp();
    /// The device's monotonic milliseconds.
    static int64_t GetTicks();

    /// Takes the server's answer to a time request that was made when `GetTicks` was `sended`.
    static void SyncTime(ByteView data, int64_t sended);
    /// The answer of a server whose time is this timestamp.
    static Bytes MakeSyncData(int64_t timestamp);
    static bool Synced();
    static int64_t GetDiffWithServer();

    static DateTime GetDateTime() { return DateTimeFromMs(GetTimestamp()); }
    static DateTime DateTimeFromMs(int64_t ms) { return DateTime::FromMilliseconds(ms); }
    static constexpr int64_t FromMSToSec(int64_t time) { return time / 1000; }
};

} // namespace mt
