/*
 * Runs the island's steps as one routine, each awaited before the next because later ones feed on
 * it: the heights make the mesh and the textures, the grass map decides where objects go, and
 * their rays need the ground's collider.
 */
#include "world/generation/IslandGenerator.h"

#include "world/generation/IslandHeightsGenerator.h"
#include "world/generation/IslandMeshGenerator.h"
#include "world/generation/IslandObjectsGenerator.h"
#include "world/generation/IslandTexturesGenerator.h"

namespace mt {

Routine IslandGenerator::Generate() {
    _heightsGen = Owner().Require<IslandHeightsGenerator>();
    _meshGen = Owner().Require<IslandMeshGenerator>();
    _texturesGen = Owner().Require<IslandTexturesGenerator>();
    _objectsGen = Owner().GetAllInChildren<IslandObjectsGenerator>();

    co_await _heightsGen->Calculating();
    co_await _meshGen->Generating(_heightsGen->GetHeights());
    co_await _texturesGen->SetTextures(_heightsGen->GetHeights());
    const FloatMap grass = _texturesGen->GetGrassMap();
    co_await Seconds(2);
    // The list was gathered before the waits, so a generator destroyed or disabled since then is
    // passed over here.
    for (const Ref<IslandObjectsGenerator>& objects : _objectsGen)
        if (objects && objects->IsEnabled()) co_await objects->CalculateMap(grass);
}

} // namespace mt
