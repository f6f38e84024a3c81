#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

struct Energy {
    /// As of the last refresh.
    int32_t CurrentEnergy = 100;
    int32_t MaxEnergy = 100;
    /// The milliseconds that one point takes to come back.
    int64_t TimeToGetEnergy = 300'000;
    /// When the point now on its way began.
    int64_t StartEnergyRefreshTime = 0;
    /// When the first of the day's video rewards was taken.
    int64_t EnergyRewardTimerStart = 0;
    int32_t EnergyRewardCount = 0;

    auto Serialized() {
        return std::tie(CurrentEnergy, MaxEnergy, TimeToGetEnergy, StartEnergyRefreshTime, EnergyRewardTimerStart,
                        EnergyRewardCount);
    }
};

/// What fast trips cost. It comes back with time, which every read works out and stores.
class EnergyModule : public ModuleBase<Energy> {
public:
    static constexpr int MAX_ENERGY_REWARD_COUNT = 5;
    static constexpr int64_t ENERGY_REWARD_TIMER_MILLISECONDS = 86'400'000;

    using ModuleBase::ModuleBase;

    int GetCurrentEnergy() { return RefreshEnergy(); }
    int GetMaxEnergy() const { return State.MaxEnergy; }
    /// In seconds; 0 or less when full.
    double GetTimeToRefreshAllEnergy();
    /// In whole seconds, rounded up; 0 when full.
    int GetTimeTillNextEnergy();

    /// Takes all or nothing.
    bool SpendEnergy(int amount);
    /// Adds to what was last read, and starts the wait for the next point afresh.
    void BuyEnergy(int amount);

    /// Whether a video may still give energy today. Ask before `AddEnergyReward`: this is what starts a new day.
    bool CanGetBuyEnergyReward();
    void AddEnergyReward(int amount);

private:
    int RefreshEnergy();
    void SetCurrentEnergy(int energy);
    bool IsTimeToResetEnergyRewardCount() const;
    void ResetEnergyRewardCount() { State.EnergyRewardCount = 0; }
};

} // namespace mt
