#include "app/Arrival.h"

#include "app/SceneNames.h"
#include "world/island/IslandMapTool.h"

namespace mt {
namespace {

Global<Tracked> listener;

void LoadResources(const std::string& /*scene*/) {
    Scene::Changed().Remove(&*listener);
    IslandMapTool::Materials->clear();
    if (const Ref<Node> mooring = Scene::FindTagged("RaftSpawn")) Instantiate("Raft/island_raft", mooring);
}

} // namespace

void Arrival::SetUpManagers() {}

void Arrival::PreloadViews(bool /*isIsland*/) {}

void Arrival::Expect() { Scene::Changed().Add(&*listener, LoadResources); }

} // namespace mt
