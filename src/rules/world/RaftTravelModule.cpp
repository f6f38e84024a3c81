/*
 * Runs the raft's trip as state plus clock: From and To are equal at rest, and while they differ
 * the time left is worked out from StartTime and the route's distance. StartTravelTo sets the pair
 * apart, EndTravel makes it equal again, and both announce the change by event. SetFastTravel
 * shortens whatever total GetTotalTime then reports.
 */
#include "rules/world/RaftTravelModule.h"

#include "rules/Timers.h"
#include "rules/design/Definitions.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt {

// A route stored in exactly this direction wins; Joins is asked only when there is none.
const Route* RaftTravelModule::GetRoute(std::string_view from, std::string_view to) {
    const auto* forward =
        Definitions::Get<Route>([&](const Route& route) { return route.From == from && route.To == to; });
    return forward ? forward : Definitions::Get<Route>([&](const Route& route) { return route.Joins(from, to); });
}

bool RaftTravelModule::StartTravelTo(std::string_view islandId) {
    if (GetIsTravel()) return false;
    const auto* island = Definitions::TryGet<Island>(islandId);
    if (!island) throw Error("keyname {}", islandId);
    auto& inventory = Get<PlayerInventoryModule>();
    if (!inventory.HasAll(island->Requirements)) throw Error("the player lacks what a trip to {} takes", islandId);
    for (const auto& [item, count] : island->Requirements) inventory.Remove(item, count);

    // To still names the island being left, and CurrentSceneName reads To, so the old scene's info
    // must go before To changes.
    State.From = State.To;
    Get<IslandObjectsModule>().RemoveIslandInfo(CurrentSceneName(), false);
    State.To = island->Id;
    State.StartTime = SharedTime::GetTimestamp();
    PushEvent(RaftTravelStateChangedEvent{true});
    return true;
}

void RaftTravelModule::EndTravel() {
    State.From = State.To;
    PushEvent(RaftTravelStateChangedEvent{false});
    State.IsFastTravel = false;
    PushEvent(IslandReachedEvent{State.To});
}

void RaftTravelModule::SetFastTravel(int energy) {
    if (!Get<EnergyModule>().SpendEnergy(energy)) return;
    if (GetIsTravel() && !State.IsFastTravel) {
        // The part already sailed keeps its share of the way.
        const int64_t sailed = (GetTotalTime() - GetTimeLeft()) * 1000;
        // GetTimestamp counts milliseconds. With 300 s sailed of 900, StartTime moves on by 300000
        // - 3333 = 296667, which leaves 3.3 s sailed of the new 10 s total: still a third. This
        // has to happen before the flag is set, since GetTotalTime depends on it.
        State.StartTime += sailed - sailed / FAST_TRAVEL_MULTIPLIER;
    }
    State.IsFastTravel = true;
}

int RaftTravelModule::GetTotalTime() const {
    const Route* route = TravelRoute();
    return route ? route->Distance / (State.IsFastTravel ? FAST_TRAVEL_MULTIPLIER : 1) : 0;
}

int64_t RaftTravelModule::GetRemainedTravelTimeInMS() const {
    return State.From == State.To ? 0 : MillisecondsUntil(SecondsLater(State.StartTime, GetTotalTime()));
}

const std::string& RaftTravelModule::CurrentSceneName() const {
    return Definitions::Require<Island>(State.To).SceneName;
}

} // namespace mt
