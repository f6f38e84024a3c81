#include "engine/model/terrain/Terrain.h"

#include "engine/model/terrain/TerrainMesher.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace mt {
namespace {

/// Each coarser level of a chunk: which posts it keeps, and from how many cells away it shows.
constexpr std::pair<int, float> CoarseLevels[] = {{2, 6}, {4, 32}};

} // namespace

void Terrain::Declare(Fields& fields) {
    _shape.Declare(fields);
    fields.Optional("material", _material);
}

GroundPoint Terrain::GroundAt(Vec3 point) const {
    const Vec3 origin = Owner().Position();
    GroundPoint ground = Field().Sample({point.x - origin.x, point.z - origin.z});
    ground.position += origin;
    return ground;
}

const HeightField& Terrain::Field() const {
    if (_shape.coast.empty()) throw Error("the terrain of {} has no shape", Owner().Path());
    if (!_field) _field.emplace(_shape);
    return *_field;
}

void Terrain::OnCreate() {
    const TerrainMesher mesher(Field(), _shape);
    Owner().GetOrAdd<MeshCollider>().SetMesh(mesher.Solid());
    for (int z = 0; z < Field().Cells().y; z += HeightField::ChunkCells)
        for (int x = 0; x < Field().Cells().x; x += HeightField::ChunkCells) {
            auto mesh = std::make_shared<Mesh>(mesher.Chunk({x, z}, 1));
            if (mesh->IsEmpty()) continue;
            std::vector<DetailLevel> levels;
            for (const auto& [stride, cells] : CoarseLevels)
                levels.push_back({std::make_shared<Mesh>(mesher.Chunk({x, z}, stride)), cells * _shape.cell});

            Node& node = Node::Create("Chunk", Owner());
            node.SetLayer(Owner().GetLayer());
            auto& renderer = node.Add<MeshRenderer>();
            // Beaches and lawns throw no shadow worth a second pass.
            renderer.castsShadows =
                mesh->GetBounds().max.y > _shape.beachHeight + _shape.inlandHeight + _shape.bumps * 2;
            renderer.SetShapesShore(true);
            renderer.SetMaterial(_material);
            renderer.SetMesh(std::move(mesh));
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
