#pragma once

#include <string>

#include "engine/base/Math.h"

namespace mt {

/// Calls the player back while the game is away. It reports nothing.
class IPushNotification {
public:
    virtual ~IPushNotification() = default;

    /// Replaces the one with the same id. The delay is in seconds.
    virtual void SendNotif(int id, int64_t delay, const std::string& title, const std::string& message,
                           Color bgColor) = 0;
    virtual void CancelNotif(int id) = 0;
    virtual void CancelAll() = 0;
};

namespace PushNotificationManager {

/// Keeps the schedule as "notifications.json" in the data folder, by id.
IPushNotification& IPush();

} // namespace PushNotificationManager

} // namespace mt
