/*
 * Keeps an energy value that grows with time, without a running timer: a read turns the whole
 * periods that have passed into points and moves the start time on. Spending refreshes first and
 * then stores the rest, while buying adds to the stored value. Rewards are counted apart from
 * this, over a day that begins with the first of them. Times are in milliseconds until the two
 * waiting times turn them into seconds.
 */
#include "rules/player/EnergyModule.h"

#include "core/SharedTime.h"
#include "engine/base/Log.h"
#include "rules/player/StatisticModule.h"

namespace mt {

int EnergyModule::RefreshEnergy() {
    // The start time is not kept current while energy is full, which is why `SetCurrentEnergy`
    // sets it anew.
    if (State.CurrentEnergy >= State.MaxEnergy) return State.MaxEnergy;

    // A period counts once its end lies strictly in the past.
    const int64_t waited = SharedTime::GetTimestamp() - State.StartEnergyRefreshTime - 1;
    // The inner bound avoids a division by zero. A start time in the future gives no positive
    // count, so nothing changes.
    const int64_t periods = std::min<int64_t>(waited / std::max<int64_t>(State.TimeToGetEnergy, 1), State.MaxEnergy);
    if (periods > 0) {
        State.CurrentEnergy = static_cast<int32_t>(std::min<int64_t>(State.CurrentEnergy + periods, State.MaxEnergy));
        // Only whole periods are added, so the remainder still counts: after 750,000 ms at 300,000
        // each, 2 points arrive and 150,000 ms stay on the clock.
        State.StartEnergyRefreshTime += periods * State.TimeToGetEnergy;
    }
    return State.CurrentEnergy;
}

void EnergyModule::SetCurrentEnergy(int energy) {
    // Must look at the old value, before it is overwritten. Without the restart, the time spent at
    // full would pay out points at once. Below full, the wait under way goes on.
    if (State.CurrentEnergy >= State.MaxEnergy) State.StartEnergyRefreshTime = SharedTime::GetTimestamp();
    State.CurrentEnergy = energy;
}

double EnergyModule::GetTimeToRefreshAllEnergy() {
    // The refresh has to come first, as it can move the start time read next.
    const int missing = State.MaxEnergy - RefreshEnergy();
    const int64_t waited = SharedTime::GetTimestamp() - State.StartEnergyRefreshTime;
    // With 3 points missing and 100,500 ms waited, this is 900 - 100 = 800 seconds. Cutting the
    // two parts separately rounds the result up.
    const int64_t seconds = State.TimeToGetEnergy * missing / 1000 - waited / 1000;
    return static_cast<double>(seconds);
}

int EnergyModule::GetTimeTillNextEnergy() {
    if (RefreshEnergy() == State.MaxEnergy) return 0;
    // What is left of the time to full once the whole periods are taken off, so 0 exactly on a boundary.
    const auto toFull = static_cast<int64_t>(GetTimeToRefreshAllEnergy());
    const int64_t period = State.TimeToGetEnergy / 1000;
    // 800 seconds to full at 300 a point leave 200. A period shorter than a second becomes 0 and
    // must not be divided by.
    return static_cast<int>(period > 0 && toFull >= period ? toFull % period : toFull);
}

bool EnergyModule::SpendEnergy(int amount) {
    if (amount == 0) return true;
    const int energy = RefreshEnergy();
    if (energy < amount) return false;
    SetCurrentEnergy(energy - amount);
    Get<StatisticModule>().StoreStatitic(ActionType::SpendEnergy, "energy", amount);
    return true;
}

void EnergyModule::BuyEnergy(int amount) {
    // Added in 64 bits, so a large amount reaches the clamp without overflowing.
    State.CurrentEnergy =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{State.CurrentEnergy} + amount, 0, State.MaxEnergy));
    if (State.CurrentEnergy < State.MaxEnergy) State.StartEnergyRefreshTime = SharedTime::GetTimestamp();
}

bool EnergyModule::CanGetBuyEnergyReward() {
    const bool newDay = IsTimeToResetEnergyRewardCount();
    Log::Info("CanGetBuyEnergyReward. EnergyRewardCount {}. IsTimeToResetEnergyRewardCount {}", State.EnergyRewardCount,
              newDay);
    if (newDay) ResetEnergyRewardCount();
    return State.EnergyRewardCount < MAX_ENERGY_REWARD_COUNT;
}

void EnergyModule::AddEnergyReward(int amount) {
    BuyEnergy(amount);
    // Only the first reward starts the clock, so later ones do not push the end of the day back.
    if (State.EnergyRewardCount++ == 0) State.EnergyRewardTimerStart = SharedTime::GetTimestamp();
}

bool EnergyModule::IsTimeToResetEnergyRewardCount() const {
    return State.EnergyRewardTimerStart + ENERGY_REWARD_TIMER_MILLISECONDS < SharedTime::GetTimestamp();
}

} // namespace mt
