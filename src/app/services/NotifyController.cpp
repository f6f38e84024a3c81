/*
 * Schedules push notifications when the game is paused and withdraws them at start and on resume.
 * Four kinds pass through `SendEventNotif`, which checks the kind's record in the preferences,
 * saves a new one and then sends; the daily reward goes straight to `Send`. The records outlive
 * the process, so the next start can still tell what was scheduled. Delays and records are in
 * seconds, while some of the rule modules count in milliseconds and are converted here.
 */
#include "app/services/NotifyController.h"

#include "core/SharedTime.h"
#include "engine/base/Random.h"
#include "engine/platform/Preferences.h"
#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/economy/DailyRewardsModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/TimeModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "rules/world/RaftTravelModule.h"
#include "services/SceneNames.h"
#include "services/localization/GameLocalization.h"
#include "services/platform/PushNotifications.h"

namespace mt {
namespace {

constexpr std::string_view FOOD_EVENT_SHOP_RES_ID = "ShopAppChestFood";
// This kind keeps no record, so the loop in `CancelAllEventNotifs` passes it by and only the
// `CancelAll` at its end can reach it.
constexpr int DailyRewardId = 1000;
constexpr int Hour = 3600;

/// A kind of notification that keeps a record.
struct EventNotificationType {
    // `recordKey` is the key in the preferences, `textStem` gets `_title` or `_desc` appended to
    // find the texts, and `coolDownConfig` names the `PushConfig` whose offset is the cool-down in
    // seconds.
    int id;
    std::string_view recordKey, textStem, coolDownConfig;
};

constexpr EventNotificationType EnergyRecovery{100, "notif_EnergyRecovery", "push_energy_recovery",
                                               "push_event_EnergyRecovery"};
constexpr EventNotificationType EndTravel{101, "notif_EndTravel", "push_end_travel", "push_event_EndTravel"};
constexpr EventNotificationType FoodChest{102, "notif_FoodChest", "push_food_chest", "push_event_FoodChest"};
constexpr EventNotificationType ResourcesRecovered{103, "notif_ResourcesRecovered", "push_island_renewal",
                                                   "push_island_renewal"};

/// In seconds of the game's clock.
struct EventNotification {
    // Set when the notification is scheduled, so it does not tell whether it has fired yet.
    bool IsSended = false;
    /// When it fires.
    int64_t CoolDownStartTime = 0;
    // When it was scheduled; `Timer` is the delay asked for then, so the two add up to
    // `CoolDownStartTime`.
    int64_t LastSendTime = 0;
    int64_t Timer = 0;

    void Declare(Fields& fields) {
        fields.Optional(MT_FIELD(IsSended));
        fields.Optional(MT_FIELD(CoolDownStartTime));
        fields.Optional(MT_FIELD(LastSendTime));
        fields.Optional(MT_FIELD(Timer));
    }

    // A missing or unreadable record counts as a blank one, as if the kind had never been sent.
    // Bad content is logged and does not stop the others.
    static EventNotification Get(const EventNotificationType& type) {
        const std::string text = Preferences::GetText(type.recordKey);
        if (text.empty()) return {};
        try {
            return Parse<EventNotification>(Json::Parse(text, type.recordKey));
        } catch (const ContentError& error) {
            Log::Warning("{}", error.what());
            return {};
        }
    }

    void Save(const EventNotificationType& type) const {
        const Json record = Json::Object({{"IsSended", IsSended},
                                          {"CoolDownStartTime", CoolDownStartTime},
                                          {"LastSendTime", LastSendTime},
                                          {"Timer", Timer}});
        Preferences::SetText(type.recordKey, record.ToText());
    }
};

int64_t Offset(std::string_view config) { return Definitions::Require<PushConfig>(config).Offset; }

void Send(int id, int64_t delay, std::string_view textStem) {
    PushNotificationManager::IPush().SendNotif(id, delay, Localize(fmt::format("{}_title", textStem)),
                                               Localize(fmt::format("{}_desc", textStem)), Color{1, 0, 0, 1});
}

/// Does nothing for what is already due, or while the last of its kind is cooling down.
void SendEventNotif(const EventNotificationType& type, int64_t time) {
    const int64_t now = SharedTime::GetTimestamp() / 1000;
    // The cool-down runs from the firing time, not from the scheduling. With an offset of 600 and
    // a clock at 10000, a record that fires at 9500 still blocks and one at 9300 does not. One
    // that has yet to fire blocks as well, so a kind is not scheduled twice.
    if (time < 1 || EventNotification::Get(type).CoolDownStartTime >= now - Offset(type.coolDownConfig)) return;
    EventNotification{true, now + time, now, time}.Save(type);
    Send(type.id, time, type.textStem);
}

bool IsHomeRegrowing() {
    const auto home = Rules<IslandObjectsModule>().GetIslandInfo(SceneNames::HomeScene);
    if (!home) return false;
    // The timestamps may name objects that the island no longer lists, hence the `contains` before
    // `at`. One listed object that is not alive is enough.
    for (const auto& [id, usedUp] : home->RenewableObjectsTimestamps)
        if (home->Objects.contains(id) && !home->Objects.at(id)->IsAlive) return true;
    return false;
}

void SendAllEventNotifs() {
    // Every delay is recorded against the shared clock, so nothing is scheduled until that is
    // synchronised and a game exists.
    if (!HasGame() || !SharedTime::Synced()) return;
    // The time since start is in milliseconds and the offset in seconds. A new player gets none of
    // the three kinds inside, but the two below do not wait for this.
    if (Rules<TimeModule>().GetTimeSinceStart() >= Offset("TIME_SINCE_START_TO_SHOW_EVENT_NOTIF") * 1000) {
        SendEventNotif(EnergyRecovery, static_cast<int64_t>(Rules<EnergyModule>().GetTimeToRefreshAllEnergy()));
        const RaftTravelModule& travel = Rules<RaftTravelModule>();
        if (!travel.GetIsFastTravel()) SendEventNotif(EndTravel, travel.GetTimeLeft());
        const ShopResource* chest =
            Definitions::Get<ShopResource>([](const ShopResource& card) { return card.id == FOOD_EVENT_SHOP_RES_ID; });
        if (chest) SendEventNotif(FoodChest, Rules<ShopModule>().GetTimeLeft(*chest));
    }
    // No regrowth time is looked up: the delay is drawn from 14400 to 21600 seconds.
    if (IsHomeRegrowing()) SendEventNotif(ResourcesRecovered, Random::Shared().Range(4 * Hour, 6 * Hour));
    // The module answers in milliseconds. With 5400000 left, the delay is 5400 seconds plus a
    // random extra of up to two hours, so it does not fall before the reward is due.
    if (const int64_t toReward = Rules<DailyRewardsModule>().TimeToNextReward(); toReward > 0)
        Send(DailyRewardId, toReward / 1000 + Random::Shared().Range(0, 2 * Hour), "push_daily_reward");
}

void CancelAllEventNotifs() {
    for (const EventNotificationType& type : {EnergyRecovery, EndTravel, FoodChest, ResourcesRecovered}) {
        // Kinds with nothing scheduled are skipped, which spares them a write to the preferences.
        if (!EventNotification::Get(type).IsSended) continue;
        EventNotification().Save(type);
        PushNotificationManager::IPush().CancelNotif(type.id);
    }
    PushNotificationManager::IPush().CancelAll();
}

} // namespace

// The game may have been closed while paused and never resumed, so what that run left scheduled is
// withdrawn here.
void NotifyController::OnStart() { CancelAllEventNotifs(); }

void NotifyController::OnPause(bool paused) { paused ? SendAllEventNotifs() : CancelAllEventNotifs(); }

} // namespace mt
