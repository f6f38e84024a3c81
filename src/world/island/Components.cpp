/*
 * Registers the island's components, among them the config that shares a header with the marker
 * that uses it.
 */
#include "world/island/Components.h"

#include "world/island/InSphereGenerator.h"
#include "world/island/IslandMapTool.h"
#include "world/island/IslandRaft.h"
#include "world/island/WadingBorder.h"

namespace mt {

void RegisterIslandComponents() {
    RegisterComponents<InSphereGenerator, IslandMapTool, IslandObjectsConfig, IslandRaft, WadingBorder>();
}

} // namespace mt
