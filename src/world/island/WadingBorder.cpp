#include "world/island/WadingBorder.h"

#include "engine/model/terrain/Terrain.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace mt {
namespace {

constexpr Vec3 Footing{0, -2, 0};

/// Adds the stretch of wall that crosses one facet of the ground, with its front to the shallows.
void AddWall(Mesh& wall, const HeightField::Triangle& facet, float level, Vec3 top) {
    std::optional<Vec3> goingDown, comingUp;
    for (size_t i = 0; i < facet.size(); ++i) {
        const Vec3 from = facet[i]->position, to = facet[(i + 1) % facet.size()]->position;
        if ((from.y < level) == (to.y < level)) continue;
        (to.y < level ? goingDown : comingUp) = Lerp(from, to, (level - from.y) / (to.y - from.y));
    }
    if (!goingDown || !comingUp) return;
    wall.AddFace({*goingDown + Footing, *goingDown + top, *comingUp + top, *comingUp + Footing});
}

} // namespace

void WadingBorder::OnCreate() {
    const HeightField& field = Owner().Require<Terrain>().Field();
    // Higher than any cliff that one could run off.
    const Vec3 top = Axis::Up * (field.GetBounds().max.y + 5);
    Mesh wall;
    for (int z = 0; z < field.Cells().y; ++z)
        for (int x = 0; x < field.Cells().x; ++x)
            for (const HeightField::Triangle& facet : field.Split({x, z})) AddWall(wall, facet, -_depth, top);

    Node& border = Node::Create("Border", Owner());
    border.SetLayer(Layer::Named("Border"));
    border.Add<MeshCollider>().SetMesh(wall);
}

} // namespace mt
