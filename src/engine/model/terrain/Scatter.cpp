/*
 * Places copies of models over a height field by rules, and turns them into renderers and one
 * collider. Strew splits each rule's grid of cells into bands, has Candidates fill these in
 * parallel, and then goes through them in order, where a solid copy keeps out later ones. OnCreate
 * gets the places from the Terrain on its own node and relies on their order, which is by rule and
 * then by model as in the layout.
 */
#include "engine/model/terrain/Scatter.h"

#include "engine/base/Parallel.h"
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

// The circle's z is its radius. A point exactly on the rim is outside, and an empty list holds no
// point.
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
    // Candidates relies on these checks: it picks a model by a remainder over their number, and
    // divides by both the spacing and the patch size.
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
    // The cells are looked at side by side, a band of rows of one rule at a time, and the solid copies are then kept
    // apart in the order of the rules and of their cells, so that the places are those of strewing cell by cell.
    struct Band {
        const Rule* rule;
        uint64_t seed;
        size_t index;
        int firstRow, endRow;
        std::vector<Candidate> found;
    };
    constexpr int BandRows = 8;
    std::vector<Band> bands;
    size_t index = 0;
    for (const auto& [name, entry] : rules) {
        if (entry) {
            // Seeded by name, so that adding a rule moves nothing else.
            uint64_t ruleSeed = seed;
            for (const char letter : name) ruleSeed = SubSeed(ruleSeed, static_cast<uint8_t>(letter));
            const int rows = CellsOf(*entry, field).y;
            for (int row = 0; row < rows; row += BandRows)
                bands.push_back({&*entry, ruleSeed, index, row, std::min(row + BandRows, rows), {}});
        }
        // Dropped rules are counted too, so that a band's index is also the rule's place in the
        // result.
        ++index;
    }
    // Seeded by the layout and not by the rule, which is how rules with one patch size come to
    // share their patches.
    const SmoothNoise patches(seed);
    // Each job writes to its own band alone, and the list of bands no longer grows, so the results
    // need no lock.
    InParallel(bands.size(), [&](size_t at) {
        Band& band = bands[at];
        band.found = Candidates(*band.rule, field, patches, band.seed, band.firstRow, band.endRow);
    });

    Places strewn(rules.size());
    index = 0;
    for (const auto& [name, entry] : rules)
        if (entry)
            strewn[index++].resize(entry->models.size());
        else
            ++index;
    // Shared by all rules, so a solid copy keeps out later solid ones of any rule. With one at (0,
    // 0), a candidate at (2, 2) is dropped at a distance of 2.83, while one at (3, 0) stays.
    std::vector<Circle> taken;
    for (Band& band : bands) {
        std::vector<std::vector<Mat4>>& places = strewn[band.index];
        for (const Candidate& candidate : band.found) {
            if (band.rule->solid) {
                if (InAny(taken, candidate.point)) continue;
                taken.emplace_back(candidate.point, SolidGap);
            }
            places[candidate.model].push_back(candidate.place);
        }
        band.found = {};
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
            // The shapes have to be appended before the places are moved into the renderer below.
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

// Rounds down: a field of 100 by 50 with a spacing of 3 has 33 by 16 cells, and strips 1 and 2
// wide at the far sides stay empty.
IVec2 Scatter::Layout::CellsOf(const Rule& rule, const HeightField& field) {
    const Bounds& bounds = field.GetBounds();
    return IVec2(Vec2(bounds.Size().x, bounds.Size().z) / rule.spacing);
}

std::vector<Scatter::Layout::Candidate> Scatter::Layout::Candidates(const Rule& rule, const HeightField& field,
                                                                    const SmoothNoise& patches, uint64_t ruleSeed,
                                                                    int firstRow, int endRow) const {
    const Bounds& bounds = field.GetBounds();
    const IVec2 cells = CellsOf(rule, field);
    std::vector<Candidate> found;
    for (int z = firstRow; z < endRow; ++z)
        for (int x = 0; x < cells.x; ++x) {
            // Each cell has its own chance, so that keeping one place clear leaves all others as they were.
            Random random(SubSeed(ruleSeed, z * cells.x + x));
            // Keeping a tenth off each side of the cell leaves neighbours at least a fifth of the
            // spacing apart.
            const Vec2 inCell{random.Range(0.1f, 0.9f), random.Range(0.1f, 0.9f)};
            const Vec2 point = Vec2(bounds.min.x, bounds.min.z) + (Vec2(x, z) + inCell) * rule.spacing;
            if (!rule.within.empty() && !InAny(rule.within, point)) continue;
            const GroundPoint ground = field.Sample(point);
            if (!Suits(rule, ground) || (!rule.anywhere && InAny(keepOut, point))) continue;
            if (!rule.low && InAny(mown, point)) continue;
            // Drawn even when the rule covers everything, so that a change of cover leaves the
            // turn, size and model of the remaining copies as they were.
            const float fringe = random.Range(-0.1f, 0.1f);
            // With noise of 0.2 and a fringe of 0.05 the sum is 0.65, so a copy grows at a cover
            // of 0.7 but not at 0.6.
            if (rule.cover < 1 && 0.5f + patches.At(point / rule.patchSize) / 2 + fringe > rule.cover) continue;

            const Quat tilt = FromToRotation(Axis::Up, Lerp(Axis::Up, ground.normal, rule.align));
            const float yaw = random.Range(0.0f, 360.0f), scale = random.Range(rule.scale.x, rule.scale.y);
            const auto model = static_cast<uint32_t>(random.Next() % rule.models.size());
            // The turn is applied first, about the model's own axis, and the tilt after it. The
            // sink grows with the copy: 0.5 at a scale of 1.2 lowers it by 0.6, straight down
            // whatever the slope.
            found.push_back(
                {point, model,
                 Compose(ground.position - Axis::Up * (rule.sink * scale), tilt * Euler(0, yaw, 0), Vec3(scale))});
        }
    return found;
}

} // namespace mt
