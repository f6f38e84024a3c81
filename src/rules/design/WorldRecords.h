#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/design/Conditions.h"
#include "rules/design/Localizable.h"

// Design records of islands, the routes between them and what stands on them. Times are in seconds.

namespace mt {

enum class IslandType { RegularIsland, TraderIsland };

/// The glow of a chest that was never opened.
enum class VisualEffects { Norarity, Uncommon, Rare, Mythical };

struct Island : Localizable {
    /// The `SceneName` of an island that has no scene yet.
    static constexpr std::string_view UnderConstruction = "UnderConstr";

    /// Names of the icons on the trip panel.
    std::vector<std::string> Resources;
    /// Taken from the inventory when a trip there starts.
    ItemCounts Requirements;
    int Difficult = 0;
    std::string SceneName;
    std::string Region;
    bool Enabled = false;
    std::string IslandImage;
    mt::IslandType IslandType = IslandType::RegularIsland;

    std::string IllustrationPath() const { return "ILLUSTRATIONS/" + IslandImage; }

    void Declare(Fields& fields);
};

/// Serves both directions.
struct Route {
    std::string From;
    std::string To;
    /// The time of the trip.
    int Distance = 0;
    /// For a fast trip.
    int EnergyNeeded = 0;

    bool Joins(std::string_view a, std::string_view b) const {
        return (From == a && To == b) || (From == b && To == a);
    }

    void Declare(Fields& fields);
};

struct RandomIslandConfig {
    std::string IslandName;
    int LifeTime = 0;
    /// When false, the island stays for only a part of the time that a slow trip there takes.
    bool CanReachInTime = false;

    void Declare(Fields& fields);
};

/// One part of the condition `ConditionID`, which puts a timed island on the map when all its parts hold.
struct ConditionConfig {
    std::string ConditionID;
    ActionType ConditionType = ActionType::None;
    TemporaryStats TemporaryType = TemporaryStats::None;
    mt::CompareType CompareType = CompareType::None;
    std::string ItemId;
    int Counter = 0;
    /// The first is the island that appears.
    std::vector<std::string> IslandPool;
    int ConditionCooldown = 0;

    void Declare(Fields& fields);
};

/// What an island's map can place.
struct IIslandSpawnable {
    virtual ~IIslandSpawnable() = default;
    virtual const std::string& GetId() const = 0;
    virtual const std::string& GetPrefabName() const = 0;
};

struct IslandChests final : IIslandSpawnable {
    /// Also the chest's name key.
    std::string Id;
    /// Rolled into the chest when it first appears.
    std::string DropTableID;
    std::string PrefabName;
    float InteractionTime = 0;
    VisualEffects VFX = VisualEffects::Norarity;
    int Slots = 0;
    /// The contents go to the inbox instead of being taken by hand.
    bool DropToMailStorage = false;
    bool IsSingleUse = false;

    const std::string& GetId() const override { return Id; }
    const std::string& GetPrefabName() const override { return PrefabName; }

    void Declare(Fields& fields);
};

/// An object to harvest.
struct IslandPrefabs final : IIslandSpawnable {
    std::string Id;
    /// Rolled at the last hit.
    std::string DropId;
    std::string PrefabName;
    int ChopCount = 0;
    /// Per hit.
    int ExpForChop = 0;
    int DurabilityCost = 0;

    const std::string& GetId() const override { return Id; }
    const std::string& GetPrefabName() const override { return PrefabName; }

    void Declare(Fields& fields);
};

/// A creature.
struct MobsDef final : Localizable, IIslandSpawnable {
    float HP = 0;
    /// A creature that does no damage shows as neutral.
    float DMG = 0;
    /// Seconds per attack.
    float AttackSpd = 0;
    float MoveSpeedKoeff = 0;
    float WalkSpeedKoeff = 0;
    int exp = 0;
    /// Not used: what a creature drops is set where a map places it.
    std::vector<std::string> DropId;
    std::string PrefabName;
    /// Of its carcass.
    int Slots = 0;

    const std::string& GetId() const override { return Id; }
    const std::string& GetPrefabName() const override { return PrefabName; }

    void Declare(Fields& fields);
};

/// A hostile creature that keeps coming for the player.
struct AggroMobs {
    /// A scene's name.
    std::string IslandName;
    std::string EnemyName;
    int SpawnTime = 0;
    /// Runs only while none that came before is alive.
    int SpawnAfterFirst = 0;

    void Declare(Fields& fields);
};

} // namespace mt
