/*
 * Builds worlds for the physics tests out of boxes and height-mapped ground, one new node per
 * call, and returns the collider, from which Owner() leads to the node.
 */
#pragma once

#include <functional>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace mt::test {

inline BoxCollider& AddBox(Vec3 center, Vec3 size, Vec3 angles = {}) {
    Node& node = Node::Create("Box");
    node.SetPose({center, Euler(angles)});
    return node.Add<BoxCollider>([&](BoxCollider& box) { box.SetSize(size); });
}

/// Its top is at height 0.
inline BoxCollider& AddFloor(float width = 400) { return AddBox({0, -0.5f, 0}, {width, 1, width}); }

/// A square of triangles around the origin.
inline MeshCollider& AddTerrain(int cells, float cellSize, const std::function<float(float x, float z)>& height) {
    // Centres the grid: 8 cells of size 1 run from -4 to 4.
    const auto corner = [&](int column, int row) {
        const Vec2 at = (Vec2(column, row) - static_cast<float>(cells) / 2) * cellSize;
        return Vec3(at.x, height(at.x, at.y), at.y);
    };
    Mesh mesh;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Both triangles are wound to face up; rays from below pass through them.
            mesh.AddFace({corner(x, z), corner(x, z + 1), corner(x + 1, z + 1)});
            mesh.AddFace({corner(x, z), corner(x + 1, z + 1), corner(x + 1, z)});
        }
    return Node::Create("Terrain").Add<MeshCollider>([&](MeshCollider& collider) { collider.SetMesh(mesh); });
}

} // namespace mt::test
