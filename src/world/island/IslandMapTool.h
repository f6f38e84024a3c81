#pragma once

#include <set>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"

namespace mt {

class IslandObjectsModule;
struct IslandObject;
struct IslandObjectConfig;

/// Fills its island with the nodes, chests and creatures of the island's map, and hands each its saved state. In a
/// tool, where no game is running, it only sets them out.
class IslandMapTool : public Component {
public:
    /// By name, for all that is spawned in one scene. The loading scene empties it.
    static inline Global<std::unordered_map<std::string, MaterialPtr>> Materials;

    /// The templates of what it spawns in this scene, which has an island map.
    static std::set<std::string> TemplatesOf(std::string_view scene);
    /// Without a root, the object goes below `GetRootForSphere`.
    void SpawnIslandObject(const IslandObjectConfig& data, const Ref<Node>& spawnRoot = {});
    /// The saved record as it is, or else a new one.
    static std::shared_ptr<IslandObject> RegisterSpawnedIslandObject(IslandObjectsModule& module, int32_t islandMapHash,
                                                                     const IslandObjectConfig& data,
                                                                     std::string_view sceneName);
    /// The parent of all copies of one spawnable record.
    Node& GetRootForSphere(std::string_view configID) const;
    static Node& GetOrCreateRoot(const std::string& rootName, Node& parent);
    /// Makes the object share its materials with those spawned before it, except the ones that draw an outline.
    static void SetRends(const Node& object);

private:
    void OnStart() override;
};

} // namespace mt
