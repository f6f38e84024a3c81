#pragma once

#include <map>

#include "core/logic/ModuleBase.h"
#include "rules/design/WorldRecords.h"

namespace mt {

// These two carry the island's id.

struct IslandShowEvent {
    std::string IslandName;
};

struct IslandDeactivateEvent {
    std::string IslandName;
};

struct Condition {
    ActionType ConditionType = ActionType::None;
    mt::CompareType CompareType = CompareType::None;
    TemporaryStats TemporaryTypes = TemporaryStats::None;
    int Counter = 0;
    std::string CompareId;
};

/// The conditions that together bring a timed island out.
struct IslandCondition {
    /// The last row gives the refresh time.
    void AddToList(const ConditionConfig& row);

    std::string ConditionId;
    int RefreshTimer = 0;
    std::vector<Condition> Conditions;
    std::vector<std::string> IslandPool;
};

struct RandomGenIsland {
    /// The island's id.
    std::string Name;
    /// In seconds, like the wait that follows it.
    int32_t LifeTime = 0;
    int64_t StartTime = 0;
    bool IsActive = false;
    int64_t RefreshTimer = 0;
    /// Its time counts as over.
    bool ForceDeactivate = false;

    auto Serialized() { return std::tie(Name, LifeTime, StartTime, IsActive, RefreshTimer, ForceDeactivate); }
};

struct RandomIslands {
    std::map<int32_t, RandomGenIsland> AllRandomIslands;

    auto Serialized() { return std::tie(AllRandomIslands); }
};

/// Islands that appear for a time. The world map registers them, and decides when to start one. Times are in seconds.
class RandomIslandsGeneratorModule : public ModuleBase<RandomIslands> {
public:
    using ModuleBase::ModuleBase;

    /// Registers the island unless it is known.
    void SetIsland(std::string_view id);
    void SetNewIsland(std::string_view id);
    void Reset() { State = {}; }

    /// These two do nothing for an island that is not registered.
    void StartRandomIsland(std::string_view id, int lifetime, int refreshTime);
    void DeactivateRandomIsland(std::string_view id);
    /// Ends those whose time is over, except the one where the raft lies or is heading.
    void CheckAllIslands();
    void DeactivateTraderIslands();

    // These four throw for an island that is not registered.

    /// Makes an active island's time count as over.
    void ForceDeactivateIsland(std::string_view id);
    bool GetIslandActive(std::string_view id) const { return Require(id).IsActive; }
    int GetTimeLeft(std::string_view id) const;
    int GetTimeToSpawnLeft(std::string_view id) const;

    int GetAcitveIslandCount() const;
    static bool IsSceneRandomIsland(std::string_view scene);
    bool CheckConditionByType(const Condition& condition) const;
    bool CheckTemporaryByType(const Condition& condition) const;

private:
    void AfterSetState() override;
    const RandomGenIsland& Require(std::string_view id) const;
    RandomGenIsland* TryEdit(std::string_view id);
};

} // namespace mt
