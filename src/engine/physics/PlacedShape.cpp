#include "engine/physics/PlacedShape.h"

#include "engine/physics/CollisionMesh.h"

namespace mt {

PlacedShape::PlacedShape(std::shared_ptr<const CollisionMesh> mesh, const Mat4& toWorld)
    : _mesh(std::move(mesh)), _toWorld(toWorld) {
    // A mesh that is scaled to nothing has no inverse to be searched through.
    if (std::abs(glm::determinant(glm::mat3(toWorld))) > 1e-12f) _bounds = _mesh->GetBounds().Transformed(toWorld);
}

void PlacedShape::Collect(const Bounds& area, std::vector<Convex>& pieces) const {
    if (!_bounds.Intersects(area)) return;
    if (_mesh)
        _mesh->Collect(_toWorld, area, pieces);
    else
        pieces.push_back(_convex);
}

std::optional<Impact> PlacedShape::Raycast(const Ray& ray, float length) const {
    if (_bounds.IsEmpty()) return std::nullopt;
    // A ray far longer than it need be loses precision.
    length = std::min(length, glm::distance(ray.origin, _bounds.Center()) + glm::length(_bounds.Size()));
    if (_mesh) return _mesh->Raycast(_toWorld, ray, length);
    const auto impact = Sweep(Capsule::Sphere(ray.origin, 0), ray.direction, length, _convex);
    return impact && impact->distance > 0 ? impact : std::nullopt;
}

} // namespace mt
