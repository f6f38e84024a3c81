#pragma once

#include "rules/design/GameItem.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt {

// The layouts of earlier saves, where they differ from today's. Only the migration reads them.

struct WithDurabilitySerializedItem {
    std::string Id;
    int32_t Durability = 0;
    uint8_t Count = 0;

    auto Serialized() { return std::tie(Id, Durability, Count); }
};

struct EquipmentModuleStateOld {
    OrderedMap<EquipType, WithDurabilitySerializedItem> Equips;
    WithDurabilitySerializedItem MainWeapon;
    WithDurabilitySerializedItem FastUsagSlot;
    std::string BugSlot;

    auto Serialized() { return std::tie(Equips, MainWeapon, FastUsagSlot, BugSlot); }
};

struct SkillpointsStateOld {
    uint32_t Value = 0;

    auto Serialized() { return std::tie(Value); }
};

/// Today's record, which only adds an element at the end.
using IslandObjectOld = IslandObject;

struct SphereInfoOld {
    int32_t Seed = 0;
    std::vector<IslandObjectOld> IslandObjects;

    auto Serialized() { return std::tie(Seed, IslandObjects); }
};

struct IslandObjectStateOld {
    OrderedMap<std::string, OrderedMap<int32_t, SphereInfoOld>> Info;
    OrderedMap<std::string, int64_t> TimeStamps;
    std::optional<std::string> CurrentIsland;
    std::optional<PlayerDieInfo> DieInfo;
    bool FirstIslandExited = false;

    auto Serialized() { return std::tie(Info, TimeStamps, CurrentIsland, DieInfo, FirstIslandExited); }
};

} // namespace mt
