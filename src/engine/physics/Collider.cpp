/*
 * Turns a collider's fields and its node's pose into a world shape, and keeps the collision world
 * informed of changes. Shape asks the class's Place for it when first needed and caches the
 * result. Setters and a moved node go through Reshape, which drops the cache and, while the
 * collider is live, queues it to be filed again.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/CollisionWorld.h"

namespace mt {

const PlacedShape& Collider::Shape() {
    if (!_shape) _shape = Place();
    return *_shape;
}

void Collider::OnEnable() { CollisionWorld::Get().Refresh(*this); }
void Collider::OnDisable() { CollisionWorld::Get().Remove(*this); }

// The cached shape stays, as no Place reads the layer; only the tree it is filed in changes.
void Collider::OnLayerChanged() {
    if (IsLive()) CollisionWorld::Get().Refresh(*this);
}

void Collider::Reshape() {
    _shape.reset();
    if (IsLive()) CollisionWorld::Get().Refresh(*this);
}

void BoxCollider::Declare(Fields& fields) {
    Collider::Declare(fields);
    fields.Optional("center", _center);
    fields.Optional("size", _size);
    fields.Check(std::min({_size.x, _size.y, _size.z}) >= 0, "size", "must not be negative");
}

void BoxCollider::SetCenter(Vec3 center) {
    _center = center;
    Reshape();
}

// Taking absolute values keeps the rule that Declare checks: (-2, 1, 1) is stored as (2, 1, 1).
void BoxCollider::SetSize(Vec3 size) {
    _size = glm::abs(size);
    Reshape();
}

Box BoxCollider::WorldBox() const {
    return {Owner().ToWorld(_center), _size * Owner().WorldScale() / 2.0f, Owner().Rotation()};
}

void SphereCollider::Declare(Fields& fields) {
    Collider::Declare(fields);
    fields.Optional("center", _center);
    fields.Optional("radius", _radius);
    fields.Check(_radius > 0, "radius", "must be above 0");
}

void SphereCollider::SetCenter(Vec3 center) {
    _center = center;
    Reshape();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    Reshape();
}

// Under a scale of (1, 3, 2) a radius of 0.5 becomes 1.5.
PlacedShape SphereCollider::Place() const {
    const Vec3 scale = Owner().WorldScale();
    return {Capsule::Sphere(Owner().ToWorld(_center), _radius * std::max({scale.x, scale.y, scale.z}))};
}

void CapsuleCollider::Declare(Fields& fields) {
    Collider::Declare(fields);
    fields.Optional("center", _center);
    fields.Optional("radius", _radius);
    fields.Optional("height", _height);
    fields.Optional("direction", _direction);
    fields.Check(_radius > 0, "radius", "must be above 0");
}

void CapsuleCollider::SetCenter(Vec3 center) {
    _center = center;
    Reshape();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    Reshape();
}

// The radius follows the larger scale across the axis, the length the scale along it. Height 2 and
// radius 0.5 put the segment's ends 0.5 from the centre. A height below twice the radius leaves a
// sphere.
Capsule CapsuleCollider::WorldCapsule(Quat rotation) const {
    const Vec3 scale = Owner().WorldScale(), center = Owner().ToWorld(_center);
    const int along = static_cast<int>(_direction);
    const float radius = _radius * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    Vec3 half(0);
    half[along] = std::max(_height * scale[along] / 2 - radius, 0.0f);
    return {center - rotation * half, center + rotation * half, radius};
}

void MeshCollider::Declare(Fields& fields) {
    Collider::Declare(fields);
    fields.Optional("mesh", _mesh);
}

void MeshCollider::SetMesh(const Mesh& mesh) { SetMesh(CollisionMesh::Of(mesh)); }

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> tree) {
    _mesh.tree = std::move(tree);
    Reshape();
}

// The triangles stay in mesh space and only the matrix differs, so one tree serves many nodes.
PlacedShape MeshCollider::Place() const {
    return _mesh.tree ? PlacedShape(_mesh.tree, Owner().WorldMatrix()) : PlacedShape();
}

} // namespace mt
