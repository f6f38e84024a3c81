/*
 * Registers the component that runs an island's generation and the four kinds that do its steps; a
 * new generator belongs in this list.
 */
#include "world/generation/Components.h"

#include "world/generation/IslandGenerator.h"
#include "world/generation/IslandHeightsGenerator.h"
#include "world/generation/IslandMeshGenerator.h"
#include "world/generation/IslandObjectsGenerator.h"
#include "world/generation/IslandTexturesGenerator.h"

namespace mt {

void RegisterGenerationComponents() {
    RegisterComponents<IslandGenerator, IslandHeightsGenerator, IslandMeshGenerator, IslandObjectsGenerator,
                       IslandTexturesGenerator>();
}

} // namespace mt
