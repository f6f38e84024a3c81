/*
 * Feeds the scene to NavWorld. A surface that comes on asks for a fresh mesh and supplies the
 * settings and collider shapes to bake it from. A cut-out reports when it comes on, goes off or
 * moves, and NavWorld later reads its place from WorldBox.
 */
#include "engine/navigation/NavSurface.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Scene.h"

namespace mt {
namespace {

// A cut-out's own collider is left out because its box is taken from the mesh afterwards: baked
// in, it would still block once the cut-out is off.
bool IsScenery(const Collider& collider) {
    const Node& node = collider.Owner();
    return collider.IsLive() && !collider.IsTrigger() && !node.GetInParents<CharacterController>() &&
           !node.GetInParents<NavAgent>() && !node.GetInParents<NavCutout>();
}

} // namespace

void NavSurface::Declare(Fields& fields) {
    fields.Optional("layers", _layers);
    Settings.Declare(fields);
}

void NavSurface::Invalidate() {
    if (IsLive()) NavWorld::Get().Use(*this);
}

void NavSurface::OnEnable() { NavWorld::Get().Use(*this); }
void NavSurface::OnDisable() { NavWorld::Get().Drop(*this); }

std::vector<PlacedShape> NavSurface::CollectShapes() const {
    std::vector<PlacedShape> shapes;
    for (const Ref<Collider>& collider : Scene::FindAll<Collider>())
        if (_layers.Has(collider->Owner().GetLayer()) && IsScenery(*collider)) shapes.push_back(collider->Shape());
    return shapes;
}

void NavCutout::Declare(Fields& fields) {
    fields.Optional("center", _center);
    fields.Optional("size", _size);
    fields.Check(std::min({_size.x, _size.y, _size.z}) >= 0, "size", "must not be negative");
}

void NavCutout::SetBox(Vec3 center, Vec3 size) {
    _center = center;
    // Declare refuses a negative size, while here the sign is dropped: (-2, 1, 3) becomes (2, 1,
    // 3).
    _size = glm::abs(size);
    OnMoved();
}

void NavCutout::OnEnable() { NavWorld::Get().Refresh(*this); }
void NavCutout::OnDisable() { NavWorld::Get().Remove(*this); }

void NavCutout::OnMoved() {
    if (IsLive()) NavWorld::Get().Refresh(*this);
}

Box NavCutout::WorldBox() const {
    // The box takes half extents: a size of (4, 2, 6) at scale 1 gives (2, 1, 3).
    return {Owner().ToWorld(_center), _size * Owner().WorldScale() / 2.0f, Owner().Rotation()};
}

} // namespace mt
