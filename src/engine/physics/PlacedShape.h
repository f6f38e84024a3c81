#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Shapes.h"

namespace mt {

class CollisionMesh;

/// A collider's shape as it stands in the world. A copy is a snapshot that any thread may read.
// The variant's assignment throws only if copying a shape does, and none does.
// NOLINTNEXTLINE(bugprone-exception-escape)
class PlacedShape {
public:
    /// Takes up no space.
    PlacedShape() = default;
    PlacedShape(const Convex& convex) : _bounds(BoundsOf(convex)), _convex(convex) {}
    PlacedShape(std::shared_ptr<const CollisionMesh> mesh, const Mat4& toWorld);

    const Bounds& GetBounds() const { return _bounds; }
    /// Appends the pieces that may reach into an area.
    void Collect(const Bounds& area, std::vector<Convex>& pieces) const;
    /// Misses from inside.
    std::optional<Impact> Raycast(const Ray& ray, float length) const;

private:
    Bounds _bounds;
    Convex _convex;
    std::shared_ptr<const CollisionMesh> _mesh;
    Mat4 _toWorld;
};

} // namespace mt
