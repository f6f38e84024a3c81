#pragma once

#include "core/logic/ModuleBase.h"
#include "rules/design/WorldRecords.h"

namespace mt {

struct RaftTravelStateChangedEvent {
    bool IsTravel = false;
};

struct IslandReachedEvent {
    /// The island's id.
    std::string IslandName;
};

inline constexpr std::string_view HomeIslandId = "region1_home";
inline constexpr std::string_view HomeSceneName = "HomeLocation";

struct RaftTravelPositions {
    /// Island ids; the same while the raft lies at an island.
    std::string From{HomeIslandId};
    std::string To{HomeIslandId};
    int64_t StartTime = 0;
    /// Of the running trip, or else the next.
    bool IsFastTravel = false;

    auto Serialized() { return std::tie(From, To, StartTime, IsFastTravel); }
};

/// The raft's trip. The clock says when it is over, but the world map ends it, once the raft has got there on screen.
class RaftTravelModule : public ModuleBase<RaftTravelPositions> {
public:
    static constexpr int FAST_TRAVEL_MULTIPLIER = 90;

    using ModuleBase::ModuleBase;

    /// Takes the island's requirements from the inventory and sets out. False while a trip runs.
    bool StartTravelTo(std::string_view islandId);
    void EndTravel();
    /// Pays the energy, if there is enough, to make the rest of this trip, or else the next, a fast one.
    void SetFastTravel(int energy);
    /// Puts the raft at home.
    void Reset() { State = {}; }

    const std::string& GetFromTravel() const { return State.From; }
    const std::string& GetToTravel() const { return State.To; }
    bool GetIsFastTravel() const { return State.IsFastTravel; }
    bool GetIsTravel() const { return GetRemainedTravelTimeInMS() > 0; }
    /// These two are in seconds. Without a route a trip takes no time.
    int GetTotalTime() const;
    int64_t GetTimeLeft() const { return GetRemainedTravelTimeInMS() / 1000; }
    int64_t GetRemainedTravelTimeInMS() const;
    /// Of the island where the raft lies, or is heading.
    const std::string& CurrentSceneName() const;

    /// These give null when there is none.
    static const Route* GetRoute(std::string_view from, std::string_view to);
    const Route* TravelRoute() const { return GetRoute(State.From, State.To); }
    const Route* TravelRoute(std::string_view destination) const { return GetRoute(State.From, destination); }
};

} // namespace mt
