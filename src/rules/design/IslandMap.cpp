/*
 * Loads island maps from their JSON resources, and computes the hash by which a map is recognised.
 */
#include "rules/design/IslandMap.h"

#include "core/HashHelper.h"
#include "engine/base/Fields.h"
#include "engine/base/Resources.h"

namespace mt {

// Added in 64 bits and then cut to 32, so that a large sum wraps: 1 + 2147483647 gives
// -2147483648.
int32_t IslandObjectConfig::ComputeHash() const {
    return static_cast<int32_t>(int64_t{ObjectID} + HashHelper::ComputeHash(ConfigID));
}

// A sum doesn't depend on the order of the objects. Only `ObjectID` and `ConfigID` enter it.
int32_t IslandMap::ComputeHash(const ObjectsById& objects) {
    int64_t sum = 0;
    for (const auto& [id, object] : objects) sum += object.ComputeHash();
    return static_cast<int32_t>(sum);
}

bool InslandsMapping::HasMap(std::string_view islandName) {
    return Resources::Exists(fmt::format("Def/IslandsMaps/{}", islandName));
}

const IslandMap& InslandsMapping::GetMap(std::string_view islandName) {
    return *Resources::Shared<const IslandMap>(islandName, LoadMap);
}

IslandMap InslandsMapping::LoadMap(std::string_view islandName) {
    return Parse<IslandMap>(Resources::ParseJson(fmt::format("Def/IslandsMaps/{}", islandName)));
}

} // namespace mt
