#pragma once

#include <cstdint>

// The vocabulary that statistics, quests, timed islands and offers share. Saves and design data hold these values.

namespace mt {

/// Most kinds are counted by the statistics. Those from `PlayerEnergy` to `QuestComplete`, and `EventIslandCounter`,
/// only name conditions, which whoever checks them reads from the state of other modules.
enum class ActionType : uint8_t {
    None,
    Interact,
    Use,
    Harvest,
    Get,
    Build,
    Travel,
    Kill,
    Craft,
    Equip,
    SpendEnergy,
    OfferShow,
    PlayerEnergy,
    Buildings,
    PlayerLevel,
    OpenRegion,
    SessionCount,
    QuestComplete,
    ItemBought,
    Smelt,
    EventIslandCounter,
    StartRecipeCraft,
    PrebuildRecovery,
};

enum class TemporaryStats : uint8_t { None, LastIsland, IsDeadLastTime };

enum class CompareType { None, Less, LessEqual, Equal, Greater, GreaterEqual, NotEqual };

namespace ConfigUtils {

/// The player's counter comes first, the designed value second. Throws for `None`.
bool CompareByType(CompareType howCompare, int countTo, int countWith);

} // namespace ConfigUtils
} // namespace mt
