/*
 * Builds the ground as a sheet of staggered vertex rows joined by triangles. A worker makes one
 * surface and derives two meshes from it, the smooth one for the collider and the faceted one for
 * the renderer, while the routine polls each frame. Both are set before the routine ends, so
 * whoever awaits it finds the collider in place.
 */
#include "world/generation/IslandMeshGenerator.h"

#include "engine/base/Error.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace mt {

void IslandMeshGenerator::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_meshFilter));
    fields.Required(MT_FIELD(_meshCollider));
    fields.Optional(MT_FIELD(_spacing));
    fields.Optional(MT_FIELD(_maxHeight));
}

Routine IslandMeshGenerator::Generating(FloatMap heights) {
    _worker.emplace(
        [heights = std::move(heights), spacing = _spacing, maxHeight = _maxHeight](const std::stop_token& stop) {
            Surfaces surfaces{Surface(heights, spacing, maxHeight, stop), {}};
            surfaces.solid.SmoothNormals();
            // The game's look: every face lit as one.
            surfaces.faceted = surfaces.solid;
            surfaces.faceted.FlattenNormals();
            return surfaces;
        });
    while (_worker->IsRunning()) co_await NextFrame();
    Surfaces surfaces = _worker->Take();
    _worker.reset();

    _meshCollider->SetMesh(surfaces.solid);
    _meshFilter->SetMesh(std::make_shared<const Mesh>(std::move(surfaces.faceted)));
}

Mesh IslandMeshGenerator::Surface(const FloatMap& heights, float spacing, float maxHeight,
                                  const std::stop_token& stop) {
    const int w = heights.Width();
    if (heights.Height() != w) throw Error("an island's height map must be square, not {}x{}", w, heights.Height());
    const float s = spacing, half = w * s / 2;
    std::vector<Vertex> vertices;
    vertices.reserve(size_t(w) * w);
    std::vector<uint32_t> indices;
    indices.reserve(size_t(w) * w * 6);
    for (int z = 0; z < w && !stop.stop_requested(); ++z) {
        const int d = z % 2;
        for (int x = 0; x < w; ++x) {
            const auto vertex = static_cast<uint32_t>(z * w + x);
            const Vec3 position(x * s - half - d * s / 2, heights.At(x, z) * maxHeight, z * s - half);
            vertices.push_back({.position = position, .uv = Vec2(x, z)});
            // Row 0 only lays vertices; each later row joins itself to the one before. Even rows
            // run from x = 1 to w - 2 and odd ones from 2 to w - 1, so that below + 1 stays within
            // its row.
            if (z < 1 || x <= d || x >= w - 1 + d) continue;
            const auto below = static_cast<uint32_t>((z - 1) * w + x - d);
            // In a map 256 wide, x = 2 in row 1 is vertex 258 with below = 1, which gives the
            // triangles 258, 2, 1 and 258, 1, 257.
            indices.insert(indices.end(), {vertex, below + 1, below});
            if (x >= 2) indices.insert(indices.end(), {vertex, below, vertex - 1});
        }
    }
    // A stopped loop leaves rows missing, so the partial surface is dropped.
    if (stop.stop_requested()) return {};
    return {std::move(vertices), std::move(indices)};
}

} // namespace mt
