/*
 * Connects the trip kept by the rules with the raft on the map. On start and after a pause it
 * reads the trip's clock and either puts the raft back on its way or plays the arrival. A new trip
 * goes from choosing a destination, which draws the route and raises onTripCanStart, to
 * StartNewTrip, which asks the rules to start it and then sets the raft moving. Both steps are
 * ignored while a trip is under way.
 */
#include "world/travel/TravelManager.h"

#include "engine/navigation/Navigation.h"
#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/world/RaftTravelModule.h"
#include "world/map/AreaIsland.h"
#include "world/travel/RaftMover.h"

namespace mt {
namespace {

RaftTravelModule& Trip() { return Rules<RaftTravelModule>(); }

} // namespace

void TravelManager::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_allIslands));
    fields.Required(MT_FIELD(_raftMover));
}

void TravelManager::OnEnable() { Events().SubscribeTo(this, &TravelManager::OnIslandReached); }

void TravelManager::OnDisable() { Events().UnSubscribeTo(this, &TravelManager::OnIslandReached); }

void TravelManager::OnStart() {
    for (const Ref<AreaIsland>& island : _allIslands) island->SetIsland(island->Config().Enabled);
    // With no trip running there is no route to look for, so the arrival is played at once.
    if (!Trip().GetIsTravel()) return _raftMover->OnPathEnd();
    // The raft waits at the trip's origin until the path is found. MoveRaft then moves it to the
    // place the clock calls for.
    _raftMover->SetRaftNearIsland(MooringOf(Trip().GetFromTravel()));
    ShowRouteTo(Trip().GetToTravel());
    ContinueTrip();
}

void TravelManager::OnPause(bool paused) {
    if (!paused) After(0.2f, [this] { UpdatePos(); });
}

// Runs a moment after the game comes back, so it first checks that there still is a game. With a
// second or more left, the raft is placed again by the clock, which may have run on during the
// pause.
void TravelManager::UpdatePos() {
    if (!HasGame()) return;
    Log::Info("########### TRAVEL TIME LEFT {}", Trip().GetTimeLeft());
    if (Trip().GetTimeLeft() >= 1) return ContinueTrip();
    // Stopped first, or the routine would go on sailing and end the trip again.
    _raftMover->StopRoutines();
    _raftMover->OnPathEnd();
}

void TravelManager::OnIslandReached(const IslandReachedEvent& event) {
    _raftMover->SetRaftNearIsland(MooringOf(event.IslandName));
}

AreaIsland& TravelManager::GetIslandByName(std::string_view id) const {
    for (const Ref<AreaIsland>& island : _allIslands)
        if (island->nameKey == id) return *island;
    throw Error("the world map has no island \"{}\"", id);
}

AreaIsland& TravelManager::GetCurrentIsland() const { return GetIslandByName(Trip().GetToTravel()); }

const Route* TravelManager::GetRouteTo(std::string_view id) {
    return RaftTravelModule::GetRoute(Trip().GetToTravel(), id);
}

// At rest both ends name the same island. That is also why GetToTravel can stand for the current
// island.
bool TravelManager::IsUnderWay() { return Trip().GetFromTravel() != Trip().GetToTravel(); }

// Moves the island's point to the nearest one on the navigation mesh, so that a path can begin or
// end there. If none is found, the point is used as it is.
Vec3 TravelManager::MooringOf(std::string_view id) const {
    const Vec3 point = GetIslandByName(id).GetSwimToPoint();
    return Navigation::NearestPoint(point).value_or(point);
}

void TravelManager::ShowRouteTo(std::string_view destination) {
    _raftMover->CalculateAndShowRoute(MooringOf(Trip().GetFromTravel()), MooringOf(destination));
}

void TravelManager::ShowStartTripInformationCanvas(std::string_view destination) {
    if (IsUnderWay()) return;
    ShowRouteTo(destination);
    AreaIsland& island = GetIslandByName(destination);
    onTripCanStart.Raise(island, Trip().TravelRoute(destination), island.Config());
}

void TravelManager::StartNewTrip(std::string_view destination, bool asFastTravel, int energyNeeded) {
    if (IsUnderWay()) return;
    // Asking for the route empties the old path, so the routine started below waits for the new
    // one instead of sailing the last trip's way.
    ShowRouteTo(destination);
    if (asFastTravel) Trip().SetFastTravel(energyNeeded);
    // The raft moves only if the rules accept the trip. The 0 is not read, since a trip that is
    // not resumed starts from the path's beginning.
    if (Trip().StartTravelTo(destination)) _raftMover->StartMoving(0, false);
}

void TravelManager::ContinueTrip() { _raftMover->StartMoving(Trip().GetTimeLeft(), Trip().GetIsTravel()); }

void TravelManager::ClearRoute() { _raftMover->ClearRoute(); }

} // namespace mt
