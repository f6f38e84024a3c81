#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "rules/design/SharedVector3.h"

namespace mt {

/// One thing standing on an island.
struct IslandObjectConfig {
    /// The key of the object's saved state.
    int ObjectID = 0;
    SharedVector3 SpawnPosition;
    SharedVector3 SpawnRotation;
    /// The `IIslandSpawnable` to spawn.
    std::string ConfigID;
    /// What a creature placed here drops.
    std::string DropID;
    bool IsActive = false;
    bool IsRenewable = false;
    /// Milliseconds from being used up to coming back.
    int64_t TimeToRenew = 0;

    int32_t ComputeHash() const;

    void Declare(Fields& fields);
};

struct IslandMap {
    using ObjectsById = OrderedMap<int, IslandObjectConfig>;

    /// The map's author stores `ComputeHash(Objects)` here, so that a save notices when the map has changed.
    int32_t Hash = 0;
    ObjectsById Objects;

    static int32_t ComputeHash(const ObjectsById& objects);

    void Declare(Fields& fields);
};

/// The maps in "Def/IslandsMaps", by the name of the island's scene. A missing or bad map throws `ContentError`.
namespace InslandsMapping {

bool HasMap(std::string_view islandName);
/// Read on first use, then kept.
const IslandMap& GetMap(std::string_view islandName);
IslandMap LoadMap(std::string_view islandName);

} // namespace InslandsMapping
} // namespace mt
