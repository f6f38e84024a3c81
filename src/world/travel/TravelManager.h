#pragma once

#include "engine/scene/Singleton.h"

namespace mt {

class AreaIsland;
class RaftMover;
struct Island;
struct IslandReachedEvent;
struct Route;

/// Runs the trips of the world map. The rules keep a trip's clock, so the map only picks it up where it stands.
class TravelManager : public SceneSingleton<TravelManager> {
public:
    /// A destination has been chosen.
    Signal<AreaIsland&, const Route*, const Island&> onTripCanStart;

    void Declare(Fields& fields) override;

    const std::vector<Ref<AreaIsland>>& AllIslands() const { return _allIslands; }
    /// Throws when the map has no such island.
    AreaIsland& GetIslandByName(std::string_view id) const;
    /// Where the raft lies, or is heading.
    AreaIsland& GetCurrentIsland() const;
    /// From the current island; null when there is none.
    static const Route* GetRouteTo(std::string_view id);
    /// Until the raft has arrived on screen, which may be a moment after the trip's time is up.
    static bool IsUnderWay();

    /// Draws the route there and offers the trip. Ignored while under way.
    void ShowStartTripInformationCanvas(std::string_view destination);
    void StartNewTrip(std::string_view destination, bool asFastTravel, int energyNeeded);
    void ContinueTrip();
    void ClearRoute();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnPause(bool paused) override;
    /// The start announces the arrival, which the regions and the screen must be ready to hear.
    int StepOrder() const override { return 10; }

    void OnIslandReached(const IslandReachedEvent& event);
    void UpdatePos();
    void ShowRouteTo(std::string_view destination);
    Vec3 MooringOf(std::string_view id) const;

    std::vector<Ref<AreaIsland>> _allIslands;
    Ref<RaftMover> _raftMover;
};

} // namespace mt
