#include "engine/model/terrain/Scatter.h"

#include "engine/base/Random.h"
#include "engine/model/Model.h"
#include "engine/model/SmoothNoise.h"
#include "engine/model/terrain/Terrain.h"
#include "engine/physics/Collider.h"

namespace mt {
namespace {

/// The least distance between two solid things.
constexpr float SolidGap = 3;

bool Within(float value, Vec2 range) { return value >= range.x && value <= range.y; }

bool InAny(std::span<const Scatter::Circle> circles, Vec2 point) {
    return std::ranges::any_of(circles, [&](Vec3 circle) { return glm::distance(Vec2(circle), point) < circle.z; });
}

bool Suits(const Scatter::Rule& rule, const GroundPoint& ground) {
    return std::ranges::count(rule.on, ground.cover) > 0 && Within(ground.position.y, rule.height) &&
           Within(Angle(ground.normal, Axis::Up), rule.slope);
}

} // namespace

void Scatter::Rule::Declare(Fields& fields) {
    fields.Required(MT_FIELD(models));
    fields.Required(MT_FIELD(spacing));
    fields.Optional(MT_FIELD(on));
    fields.Optional(MT_FIELD(height));
    fields.Optional(MT_FIELD(slope));
    fields.Optional(MT_FIELD(scale));
    fields.Optional(MT_FIELD(cover));
    fields.Optional(MT_FIELD(patchSize));
    fields.Optional(MT_FIELD(within));
    fields.Optional(MT_FIELD(align));
    fields.Optional(MT_FIELD(sink));
    fields.Optional(MT_FIELD(drawDistance));
    fields.Optional(MT_FIELD(castsShadows));
    fields.Optional(MT_FIELD(shapesShore));
    fields.Optional(MT_FIELD(solid));
    fields.Optional(MT_FIELD(anywhere));
    fields.Optional(MT_FIELD(low));
    fields.Check(!models.empty(), "models", "expected at least one");
    fields.Check(spacing >= 0.25f, "spacing", "must be at least 0.25");
    fields.Check(patchSize > 0, "patchSize", "must be above zero");
}

void Scatter::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_layout.seed));
    fields.Required(MT_FIELD(_layout.rules));
    fields.Optional(MT_FIELD(_layout.keepOut));
    fields.Optional(MT_FIELD(_layout.mown));
}

Scatter::Places Scatter::Layout::Strew(const HeightField& field) const {
    Places strewn;
    std::vector<Circle> taken;
    for (const auto& [name, entry] : rules) {
        std::vector<std::vector<Mat4>>& places = strewn.emplace_back();
        if (!entry) continue;
        // Seeded by name, so that adding a rule moves nothing else.
        uint64_t ruleSeed = seed;
        for (const char letter : name) ruleSeed = SubSeed(ruleSeed, static_cast<uint8_t>(letter));
        places = Strew(*entry, field, ruleSeed, taken);
    }
    return strewn;
}

void Scatter::OnCreate() {
    Places strewn = Owner().Require<Terrain>().Strewn(_layout);
    Mesh solid;
    size_t index = 0;
    for (const auto& [name, entry] : _layout.rules) {
        std::vector<std::vector<Mat4>>& places = strewn[index++];
        if (!entry) continue;
        const Rule& rule = *entry;
        Node& node = Node::Create(name, Owner());
        node.SetLayer(Owner().GetLayer());
        for (size_t i = 0; i < places.size(); ++i) {
            if (places[i].empty()) continue;
            const auto model = ModelData::Load(rule.models[i].path);
            if (rule.solid)
                for (const Mat4& place : places[i]) solid.Append(model->CollisionShape(), place);
            auto& renderer = node.Add<MeshRenderer>();
            SetMeshes(renderer, *model);
            renderer.SetMaterial(model->material);
            renderer.SetInstances(std::move(places[i]));
            renderer.drawDistance = rule.drawDistance;
            renderer.castsShadows = rule.castsShadows;
            renderer.SetShapesShore(rule.shapesShore);
        }
    }
    if (solid.IsEmpty()) return;
    Node& obstacles = Node::Create("Obstacles", Owner());
    obstacles.SetLayer(Owner().GetLayer());
    obstacles.Add<MeshCollider>().SetMesh(solid);
}

std::vector<std::vector<Mat4>> Scatter::Layout::Strew(const Rule& rule, const HeightField& field, uint64_t ruleSeed,
                                                      std::vector<Circle>& taken) const {
    const SmoothNoise patches(seed);
    const Bounds& bounds = field.GetBounds();
    const IVec2 cells(Vec2(bounds.Size().x, bounds.Size().z) / rule.spacing);
    std::vector<std::vector<Mat4>> places(rule.models.size());
    for (int z = 0; z < cells.y; ++z)
        for (int x = 0; x < cells.x; ++x) {
            // Each cell has its own chance, so that keeping one place clear leaves all others as they were.
            Random random(SubSeed(ruleSeed, z * cells.x + x));
            const Vec2 inCell{random.Range(0.1f, 0.9f), random.Range(0.1f, 0.9f)};
            const Vec2 point = Vec2(bounds.min.x, bounds.min.z) + (Vec2(x, z) + inCell) * rule.spacing;
            if (!rule.within.empty() && !InAny(rule.within, point)) continue;
            const GroundPoint ground = field.Sample(point);
            if (!Suits(rule, ground) || (!rule.anywhere && InAny(keepOut, point))) continue;
            if (!rule.low && InAny(mown, point)) continue;
            const float fringe = random.Range(-0.1f, 0.1f);
            if (rule.cover < 1 && 0.5f + patches.At(point / rule.patchSize) / 2 + fringe > rule.cover) continue;

            if (rule.solid) {
                if (InAny(taken, point)) continue;
                taken.emplace_back(point, SolidGap);
            }

            const Quat tilt = FromToRotation(Axis::Up, Lerp(Axis::Up, ground.normal, rule.align));
            const float yaw = random.Range(0.0f, 360.0f), scale = random.Range(rule.scale.x, rule.scale.y);
            places[random.Next() % places.size()].push_back(
                Compose(ground.position - Axis::Up * (rule.sink * scale), tilt * Euler(0, yaw, 0), Vec3(scale)));
        }
    return places;
}

} // namespace mt
