#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class IslandHeightsGenerator;
class IslandMeshGenerator;
class IslandObjectsGenerator;
class IslandTexturesGenerator;

/// Builds an island when it starts: the heights, the ground's mesh, its blend texture, and then the objects of each
/// objects generator on its node and its active children, in turn. Nothing of it is saved.
class IslandGenerator : public Component {
private:
    void OnStart() override { Start(Generate()); }
    Routine Generate();

    Ref<IslandHeightsGenerator> _heightsGen;
    Ref<IslandMeshGenerator> _meshGen;
    Ref<IslandTexturesGenerator> _texturesGen;
    std::vector<Ref<IslandObjectsGenerator>> _objectsGen;
};

} // namespace mt
