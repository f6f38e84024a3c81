#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

struct DailyRewardTakenEvent {};

struct DailyRewardsState {
    uint8_t LastRewardDayGetted = 0;
    int64_t LastTimeRewardGetted = 0;

    auto Serialized() { return std::tie(LastRewardDayGetted, LastTimeRewardGetted); }
};

/// The calendar of gifts. A month's rewards are claimed in order from day 1, one a day (UTC), never ahead of the date.
/// Times are in milliseconds.
class DailyRewardsModule : public ModuleBase<DailyRewardsState> {
public:
    using ModuleBase::ModuleBase;

    /// Until midnight when one was claimed today, else 0.
    int64_t TimeToNextReward() const;
    bool IsRewardGetted(int day) const { return day > 0 && day <= ClaimedThisMonth(); }
    int64_t TimeToGetReward(int day) const;
    bool CanGetReward(int day) const;
    /// Sends the day's reward to the inbox, if it can be claimed.
    bool GetReward(int day);

private:
    int ClaimedThisMonth() const;
};

} // namespace mt
