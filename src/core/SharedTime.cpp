/*
 * Derives the server's time from one stored difference between the monotonic clock and the
 * server's. `SyncTime` sets that difference from an eight-byte answer, and later reads subtract it
 * from the current monotonic time. Until the first sync, a synced read runs the detect action,
 * logs and throws.
 */
#include "core/SharedTime.h"

#include <optional>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"

namespace mt {
namespace {

/// The server's time travels as little-endian ticks.
constexpr size_t SyncDataSize = 8;

/// The device's monotonic time less the server's, once synced.
Global<std::optional<int64_t>> Diff;

} // namespace

int64_t SharedTime::GetTimestamp(bool synced) {
    return synced ? GetSyncedTimestamp() : DateTime::UnixEpoch + Clock::UnixMilliseconds();
}

int64_t SharedTime::GetSyncedTimestamp() {
    if (Synced()) return GetTicks() - **Diff;
    // A copy, because the action may replace itself.
    if (const auto detect = *UnsyncTimeDetect) detect();
    // Reached even when the action returns normally, so an action that syncs helps later calls but
    // not this one.
    Log::Error("{}", GetTicks());
    throw Error("Time unsynced with server");
}

int64_t SharedTime::GetTicks() { return Clock::MonotonicMilliseconds(); }

// With `sended` at 1000 and a server time of 5000 ms the difference is -4000, so at tick 1300
// `GetSyncedTimestamp` gives 5300. Bytes past the eighth are ignored.
void SharedTime::SyncTime(ByteView data, int64_t sended) {
    if (data.size() < SyncDataSize) throw Error("the server's time takes {} bytes, not {}", SyncDataSize, data.size());
    uint64_t ticks = 0;
    for (size_t i = 0; i < SyncDataSize; ++i) ticks |= uint64_t{data[i]} << 8 * i;
    *Diff = sended - static_cast<int64_t>(ticks) / DateTime::TicksPerMillisecond;
}

Bytes SharedTime::MakeSyncData(int64_t timestamp) {
    const auto ticks = static_cast<uint64_t>(timestamp * DateTime::TicksPerMillisecond);
    Bytes data(SyncDataSize);
    for (size_t i = 0; i < SyncDataSize; ++i) data[i] = static_cast<uint8_t>(ticks >> 8 * i);
    return data;
}

bool SharedTime::Synced() { return Diff->has_value(); }

// Zero can also be a real difference, so only `Synced` tells whether a sync has happened.
int64_t SharedTime::GetDiffWithServer() { return Diff->value_or(0); }

} // namespace mt
