/*
 * Holds the notifications due while the game is away as one JSON object in memory, with an entry
 * for each id, and mirrors it to a file. Every change edits _schedule first and then calls Store,
 * which writes the whole object again. All callers reach the same ScheduleFile through IPush, so
 * their ids share one space.
 */
#include "services/platform/PushNotifications.h"

#include "core/SharedTime.h"
#include "engine/base/Global.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "services/BuildSettings.h"

namespace mt {
namespace {

class ScheduleFile : public IPushNotification {
public:
    void SendNotif(int id, int64_t delay, const std::string& title, const std::string& message,
                   Color bgColor) override {
        // The clock gives milliseconds and the delay is in seconds: at 1700000000500 with a delay
        // of 3600, fireTime is 1700003600.
        _schedule.Set(std::to_string(id), Json::Object({{"channel", "channel_" + BuildSettings::Get().applicationId},
                                                        {"fireTime", SharedTime::GetTimestamp(false) / 1000 + delay},
                                                        {"title", title},
                                                        {"text", message},
                                                        {"color", Json::Array({bgColor.r, bgColor.g, bgColor.b})}}));
        Store();
    }

    void CancelNotif(int id) override {
        _schedule.Erase(std::to_string(id));
        Store();
    }

    void CancelAll() override {
        _schedule = Json::Object();
        Store();
    }

private:
    // An empty schedule removes the file instead of writing an empty object. After a FileError the
    // change stays in _schedule, so the next Store that succeeds writes it too.
    void Store() const {
        const std::filesystem::path file = DataFolder::Path() / "notifications.json";
        try {
            if (_schedule.Members().empty())
                Files::Remove(file);
            else
                Files::Replace(file, AsBytes(_schedule.ToText()));
        } catch (const FileError& error) {
            Log::Warning("The notifications were not stored: {}", error.what());
        }
    }

    /// Begins empty, since every start withdraws all that an earlier run left.
    Json _schedule = Json::Object();
};

Global<ScheduleFile> schedule;

} // namespace

IPushNotification& PushNotificationManager::IPush() { return *schedule; }

} // namespace mt
