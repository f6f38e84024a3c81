/*
 * Works out from the last claimed day and its timestamp which reward is next and when, then sends
 * it to the inbox. Nothing resets the state at a new month; ClaimedThisMonth just stops counting
 * an old claim.
 */
#include "rules/economy/DailyRewardsModule.h"

#include "rules/Lookup.h"
#include "rules/Ports.h"
#include "rules/Timers.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/player/ExperienceModule.h"

namespace mt {
namespace {

constexpr int64_t GraceMilliseconds = 1000;

} // namespace

int DailyRewardsModule::ClaimedThisMonth() const {
    const DateTime now = SharedTime::GetDateTime();
    const DateTime last = SharedTime::DateTimeFromMs(State.LastTimeRewardGetted);
    // The year is compared too, or a claim from the same month a year ago would still count.
    return last.year == now.year && last.month == now.month ? State.LastRewardDayGetted : 0;
}

int64_t DailyRewardsModule::TimeToNextReward() const {
    const DateTime today = SharedTime::GetDateTime().Date();
    if (SharedTime::DateTimeFromMs(State.LastTimeRewardGetted).Date() != today) return 0;
    return MillisecondsUntil(today.ToMilliseconds() + DateTime::MillisecondsPerDay);
}

int64_t DailyRewardsModule::TimeToGetReward(int day) const {
    if (IsRewardGetted(day)) return 0;
    // With 3 days claimed, one of them today, day 4 opens at midnight and day 5 a full day later.
    return TimeToNextReward() + DateTime::MillisecondsPerDay * (day - ClaimedThisMonth() - 1);
}

bool DailyRewardsModule::CanGetReward(int day) const {
    return day == ClaimedThisMonth() + 1 && day <= SharedTime::GetDateTime().day &&
           TimeToNextReward() <= GraceMilliseconds;
}

bool DailyRewardsModule::GetReward(int day) {
    if (!CanGetReward(day)) return false;
    const ItemCounts& reward = RequireBy(Definitions::GetAll<DailyRewardConfig>(), &DailyRewardConfig::Day, day).Reward;
    for (const auto& [item, count] : reward)
        Get<MailStorageModule>().AddItem(item, count, "DailyReward", false, MailStorageModule::ThirtyDays);
    Ports::Analytics->DayilyRewardGet(day, reward, Get<ExperienceModule>().GetLvl());
    // Set before the event, so listeners already see the day as claimed. The cast is lossless,
    // since CanGetReward keeps `day` within the month.
    State = {static_cast<uint8_t>(day), SharedTime::GetTimestamp()};
    PushEvent(DailyRewardTakenEvent{});
    return true;
}

} // namespace mt
