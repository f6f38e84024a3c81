/*
 * Confines the player during the tutorial with walls that are switched by step. Each wall builds
 * its collider from a ring of corners and tests points against the same ring, while the manager
 * picks which walls stand and answers for them together.
 */
#include "tutorial/BorderManager.h"

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace mt {

void BorderWall::OnCreate() {
    constexpr float Height = 60;
    Mesh wall;
    for (size_t i = 0; i < _corners.size(); ++i) {
        // The remainder joins the last corner to the first, which closes the ring.
        const Vec2 from = _corners[i], to = _corners[(i + 1) % _corners.size()];
        wall.AddFace({{from.x, 0, from.y}, {to.x, 0, to.y}, {to.x, Height, to.y}, {from.x, Height, from.y}});
    }
    Owner().Add<MeshCollider>().SetMesh(wall);
}

bool BorderWall::Encloses(Vec3 point) const {
    const Vec3 local = Owner().ToLocal(point);
    bool inside = false;
    for (size_t i = 0, j = _corners.size() - 1; i < _corners.size(); j = i++) {
        const Vec2 a = _corners[i], b = _corners[j];
        // Counts the edges crossed on the way towards greater x; an odd count is inside. In a
        // square from 0 to 10, the point (4, 5) crosses only the edge at x = 10, while (-1, 5)
        // crosses two. The first test also rules out edges of constant z, which would divide by
        // zero.
        if ((a.y > local.z) != (b.y > local.z) && local.x < a.x + (b.x - a.x) * (local.z - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

void BorderManager::BorderUnit::Declare(Fields& fields) {
    fields.Required(MT_FIELD(Step));
    fields.Required(MT_FIELD(LastStep));
    fields.Optional(MT_FIELD(_borderObj));
    fields.Optional(MT_FIELD(_spawnPoint));
}

void BorderManager::SetupBorders(TutorialStep step) {
    for (const BorderUnit& unit : _borderUnits)
        if (unit._borderObj) unit._borderObj->SetActive(false);
    // A second pass, because units may share a wall: in a single one, a later unit that does not
    // cover the step would switch it off again.
    for (const BorderUnit& unit : _borderUnits)
        if (unit._borderObj && unit.Covers(step)) unit._borderObj->SetActive(true);
}

bool BorderManager::Encloses(Vec3 point) const {
    return std::ranges::all_of(_borderUnits, [&](const BorderUnit& unit) {
        return !unit._borderObj || !unit._borderObj->IsActive() ||
               unit._borderObj->Require<BorderWall>().Encloses(point);
    });
}

Ref<Node> BorderManager::GetSpawnPoint(TutorialStep step) const {
    // Where ranges overlap the first unit listed decides, even if it has no spawn point.
    for (const BorderUnit& unit : _borderUnits)
        if (unit.Covers(step)) return unit._spawnPoint;
    return {};
}

} // namespace mt
