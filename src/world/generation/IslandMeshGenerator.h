#pragma once

#include "engine/base/Worker.h"
#include "engine/model/PlanarNoise.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

namespace mt {

class MeshCollider;
class MeshRenderer;

/// Makes an island's ground from its height map: a mesh to draw and the same surface to collide with.
class IslandMeshGenerator : public Component {
public:
    void Declare(Fields& fields) override;

    /// Builds the surface on a worker and hands it to the renderer and the collider.
    Routine Generating(FloatMap heights);

    /// One vertex for each cell, row z from index z * w, centred on the origin; odd rows are shifted half a cell
    /// towards -X, so that the triangles between rows stand alternately. Texture coordinates count cells. The map must
    /// be square.
    static Mesh Surface(const FloatMap& heights, float spacing, float maxHeight, const std::stop_token& stop = {});

private:
    struct Surfaces {
        Mesh solid;
        Mesh faceted;
    };

    void OnDestroy() override { _worker.reset(); }

    Ref<MeshRenderer> _meshFilter;
    Ref<MeshCollider> _meshCollider;
    float _spacing = 1;
    float _maxHeight = 5;
    std::optional<Worker<Surfaces>> _worker;
};

} // namespace mt
