/*
 * Fills the active scene from its island map when it starts. Each active entry is instantiated
 * under a group node, and in a running game it is also tied to a record in the rules, which
 * carries its state. Materials without an outline colour are shared by name across the spawned
 * objects.
 */
#include "world/island/IslandMapTool.h"

#include "actors/IIslandObject.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/render/Drawable.h"
#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/design/WorldRecords.h"
#include "rules/world/IslandObjectsModule.h"
#include "world/rendering/foamCamera.h"

namespace mt {

void IslandMapTool::OnStart() {
    for (const auto& [id, entry] : InslandsMapping::GetMap(Scene::ActiveName()).Objects) SpawnIslandObject(entry);
}

// Applies the same active filter and record lookup as the spawning, so the set matches what the
// start will instantiate. Change both together.
std::set<std::string> IslandMapTool::TemplatesOf(std::string_view scene) {
    std::set<std::string> paths;
    for (const auto& [id, entry] : InslandsMapping::GetMap(scene).Objects)
        if (entry.IsActive) paths.insert(Definitions::GetIIslandSpawnable(entry.ConfigID).GetPrefabName());
    return paths;
}

void IslandMapTool::SpawnIslandObject(const IslandObjectConfig& data, const Ref<Node>& spawnRoot) {
    if (!data.IsActive) return;
    Node& object = Instantiate(Definitions::GetIIslandSpawnable(data.ConfigID).GetPrefabName(),
                               Pose{data.SpawnPosition.ToVector3(), Euler(data.SpawnRotation.ToVector3())},
                               spawnRoot ? *spawnRoot : GetRootForSphere(data.ConfigID));
    *foamCamera::NeedUpdate = true;
    // Without a game there are no rules to hold a record, so the object stays as its template made
    // it.
    if (!HasGame()) return;

    const std::string& scene = Scene::ActiveName();
    const SharedIslandObject record =
        RegisterSpawnedIslandObject(Rules<IslandObjectsModule>(), InslandsMapping::GetMap(scene).Hash, data, scene);
    SetRends(object);
    object.Require<IIslandObject>().SetState(data, record);
}

SharedIslandObject IslandMapTool::RegisterSpawnedIslandObject(IslandObjectsModule& module, int32_t islandMapHash,
                                                              const IslandObjectConfig& data,
                                                              std::string_view sceneName) {
    // A record that already exists wins, so an object met before keeps its saved state; only an
    // unknown one gets a new record, with the entry's hash.
    if (SharedIslandObject saved = module.GetIslandObjectInfo(sceneName, data.ObjectID)) return saved;
    SharedIslandObject record = IslandObject::CreateById(data.ObjectID, data.ComputeHash());
    module.RegisterObjectInfo(sceneName, data.ObjectID, record, islandMapHash);
    return record;
}

Node& IslandMapTool::GetRootForSphere(std::string_view configID) const {
    const IIslandSpawnable& record = Definitions::GetIIslandSpawnable(configID);
    // For a reference to a polymorphic type, typeid gives the concrete class. Objects are thus
    // grouped first by the class of their record and then by its id.
    Node& kind = GetOrCreateRoot(fmt::format("{}_parent", SimpleName(typeid(record))), Owner());
    return GetOrCreateRoot(fmt::format("{}_parent", configID), kind);
}

Node& IslandMapTool::GetOrCreateRoot(const std::string& rootName, Node& parent) {
    // Looking first lets all objects of one kind share a node instead of each making its own.
    const Ref<Node> root = parent.Find(rootName);
    return root ? *root : Node::Create(rootName, parent);
}

void IslandMapTool::SetRends(const Node& object) {
    // Inactive parts are included, so those shown later have shared materials too.
    for (const Ref<Drawable>& renderer : object.GetAllInChildren<Drawable>(Inactive::Include)) {
        const MaterialPtr& material = renderer->SharedMaterial();
        if (!material) {
            Log::Warning("found rend with null material {}", object.Name());
        } else if (!material->HasProperty("_outlineColor")) {
            // Dropping the suffix gives copies of one material the same key: "Rock (Instance)" and
            // "Rock" both become "Rock". The first material under a key stays and replaces later
            // ones, so different materials must not share a name.
            const std::string key(Trim(ReplaceAll(material->Name(), "(Instance)", "")));
            renderer->SetMaterial(Materials->try_emplace(key, material).first->second);
        }
    }
}

} // namespace mt
