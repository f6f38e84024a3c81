/*
 * Answers questions about the ground and builds an island's collider and chunk nodes. Everything
 * goes through Ground, which takes or makes the groundwork on first use, so OnGround and Scatter
 * may ask before the terrain's own OnCreate has run. OnCreate then hands the chunk meshes over to
 * renderers, while the field stays for later questions.
 */
#include "engine/model/terrain/Terrain.h"

#include "engine/model/terrain/Groundwork.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace mt {

// Both are defined here because destroying the unique_ptr needs the complete Groundwork, which the
// header only declares.
Terrain::Terrain() = default;
Terrain::~Terrain() = default;

void Terrain::Declare(Fields& fields) {
    _shape.Declare(fields);
    fields.Optional("material", _material);
}

GroundPoint Terrain::GroundAt(Vec3 point) const {
    const Vec3 origin = Owner().Position();
    // Only the node's position is taken off and added back. With the node at (100, 5, 0), a point
    // at x = 110 is sampled at 10, and ground 2 high there is returned as 7.
    GroundPoint ground = Field().Sample({point.x - origin.x, point.z - origin.z});
    ground.position += origin;
    return ground;
}

const HeightField& Terrain::Field() const { return Ground().field; }

Groundwork& Terrain::Ground() const {
    if (_ground) return *_ground;
    if (_shape.coast.empty()) throw Error("the terrain of {} has no shape", Owner().Path());
    _ground = Groundwork::TakePrepared(_shape);
    if (!_ground) _ground = std::make_unique<Groundwork>(_shape);
    return *_ground;
}

Scatter::Places Terrain::Strewn(const Scatter::Layout& layout) const {
    Groundwork& ground = Ground();
    if (ground.layout == layout) {
        // The places can be moved out only once, so the layout is cleared and a second call with
        // the same one strews anew.
        ground.layout.reset();
        return std::move(ground.strewn);
    }
    return layout.Strew(ground.field);
}

void Terrain::OnCreate() {
    Groundwork& ground = Ground();
    if (!ground.IsFinished()) ground.Finish(std::nullopt);
    Owner().GetOrAdd<MeshCollider>().SetMesh(ground.tree);
    for (Groundwork::Chunk& chunk : std::exchange(ground.chunks, {})) {
        std::vector<DetailLevel> levels;
        // Level 0 is the full mesh, so level 1 pairs with the first coarse entry: 6 cells of size
        // 2 make a distance of 12.
        for (size_t level = 1; level < chunk.levels.size(); ++level)
            levels.push_back({std::move(chunk.levels[level]), CoarseLevels[level - 1].second * _shape.cell});
        const MeshPtr mesh = std::move(chunk.levels.front());

        Node& node = Node::Create("Chunk", Owner());
        node.SetLayer(Owner().GetLayer());
        auto& renderer = node.Add<MeshRenderer>();
        // Beaches and lawns throw no shadow worth a second pass.
        renderer.castsShadows = mesh->GetBounds().max.y > _shape.beachHeight + _shape.inlandHeight + _shape.bumps * 2;
        renderer.SetShapesShore(true);
        renderer.SetMaterial(_material);
        renderer.SetMesh(mesh);
        renderer.SetDetailLevels(std::move(levels));
    }
}

void OnGround::Declare(Fields& fields) {
    fields.Optional("height", _height);
    fields.Optional("align", _align);
}

void OnGround::OnCreate() {
    const Ref<Terrain> terrain = Scene::Find<Terrain>();
    if (!terrain) throw Error("{} has no terrain to stand on", Owner().Path());
    const GroundPoint ground = terrain->GroundAt(Owner().Position());
    Owner().SetPosition(ground.position + Axis::Up * _height);
    if (_align) Owner().SetRotation(FromToRotation(Owner().Up(), ground.normal) * Owner().Rotation());
}

} // namespace mt
