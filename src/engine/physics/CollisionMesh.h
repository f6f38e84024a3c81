#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Shapes.h"

namespace mt {

class Mesh;

/// A mesh's triangles, sorted into a tree for searching. It never changes, so any thread may read it.
class CollisionMesh {
public:
    /// Colliders of one mesh share one tree.
    static std::shared_ptr<const CollisionMesh> Of(const Mesh& mesh);

    explicit CollisionMesh(const Mesh& mesh);
    ~CollisionMesh();

    const Bounds& GetBounds() const { return _bounds; }

    /// Appends the triangles that may reach into an area, with the mesh placed by `toWorld`.
    void Collect(const Mat4& toWorld, const Bounds& area, std::vector<Convex>& triangles) const;
    /// Where a ray first meets the front of a triangle.
    std::optional<Impact> Raycast(const Mat4& toWorld, const Ray& ray, float length) const;

private:
    struct Tree;

    Bounds _bounds;
    std::vector<Vec3> _positions;
    /// A large mesh is held in several parts, each with its own tree; none when the mesh is empty.
    std::vector<std::unique_ptr<Tree>> _trees;
};

} // namespace mt
