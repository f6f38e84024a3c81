/*
 * Turns a terrain's shape into a lattice of posts and answers what ground lies at a place. While a
 * HeightField is constructed, a Landform gives each post its height and grass from the coast,
 * hills, sites and paths. A second pass then takes the grass off steep posts; it compares
 * neighbours, so it must wait until all posts are in place. Sample gets its triangles from Split,
 * the one place that decides how a cell is cut in two.
 */
#include "engine/model/terrain/HeightField.h"

#include "engine/base/Parallel.h"
#include "engine/base/Random.h"
#include "engine/model/SmoothNoise.h"
#include "engine/model/terrain/Polyline.h"
#include "engine/render/Mesh.h"

namespace mt {
namespace {

/// In cells. Any more, and a cell could stop being convex.
constexpr float Nudge = 0.24f;

/// The island as a function of the place on the map.
class Landform {
public:
    // Keeps a reference, so the shape must outlive this. Each line in _hills and _paths has the
    // same index as the hill or path it was made from.
    explicit Landform(const TerrainShape& shape)
        : _shape(shape), _coast(shape.coast, true), _broad(SubSeed(shape.seed, 1)), _fine(SubSeed(shape.seed, 2)) {
        for (const auto& hill : shape.hills) _hills.emplace_back(hill.at.points);
        for (const auto& path : shape.paths) _paths.emplace_back(path.at.points);
    }

    const Polyline& Coast() const { return _coast; }

    HeightField::Post PostAt(Vec2 point) const {
        // Positive on land, negative at sea. At sea the distance stops at exactly shelfWidth,
        // which the test for open sea floor relies on; on land it has no limit, since the rise
        // inland goes on to beach + 30.
        const float shore =
            _coast.Encloses(point) ? _coast.Distance(point) : -_coast.Distance(point, _shape.shelfWidth);
        const float hills = HillsAt(point);
        if (shore <= -_shape.shelfWidth && hills == 0) return {{point.x, -_shape.depth, point.y}};

        const float broad = _broad.At(point / 24.0f), fine = _fine.At(point / 6.0f);
        const float beach = _shape.beachWidth * (1 + 0.25f * broad);
        float height = hills + ShoreHeight(shore, beach, broad, fine);
        // Whatever a hill lifts clear of the beach is overgrown too.
        const float overgrown = std::max(shore - beach, (height - _shape.beachHeight - 1) * 3) + fine * 1.6f;
        // And nothing grows in a hollow that reaches down to the water.
        const float green = std::min(overgrown, (height - _shape.beachHeight / 2) * 12);

        // Green is already settled, so levelling a site does not change its grass. Where sites
        // overlap, the later one has the last word. With radius 10, cell 1.5 and blend 6, the
        // ground is level out to 13 and back to its own height at 19.
        for (const auto& site : _shape.sites) {
            // A triangle that reaches into the site must be level to its far corner.
            const float level = site.radius + _shape.cell * 2;
            height = Lerp(site.height, height, SmoothStep(level, level + site.blend, glm::distance(point, site.at)));
        }
        float turf = green;
        for (size_t i = 0; i < _paths.size(); ++i) {
            const float width = _shape.paths[i].width;
            // Noise aside, a path of width 4 gives -2 on its line, 0 at a distance of 2, and at
            // most 12 - 2 = 10 far away.
            turf = std::min(turf, _paths[i].Distance(point, width + 8) - width / 2 + fine * 0.4f);
        }
        // Inland comes from green, not turf, so a path through grass keeps the high value by which
        // Sample tells Path from Sand.
        return {
            {point.x, height, point.y}, turf, SmoothStep(0, 8, green), Clamp01(0.5f - broad * 0.45f + fine * 0.15f)};
    }

private:
    float ShoreHeight(float shore, float beach, float broad, float fine) const {
        if (shore < 0) {
            // Wide shallows, then the drop.
            const float out = -shore / _shape.shelfWidth;
            // The depth terms add up to the whole depth at out = 1, where the level floor begins;
            // at 0.25 only the first counts, about 14% of it. The noise fades to 0 at both ends,
            // so it leaves no step at the coast or the floor.
            return -_shape.depth * (0.55f * out + 0.45f * SmoothStep(0.35f, 1, out)) +
                   (broad * 0.5f + fine * 0.12f) * 4 * out * (1 - out);
        }
        const float up = Clamp01(shore / beach), inland = SmoothStep(beach * 0.8f, beach + 30, shore);
        // With a beachHeight of 2, the sand alone stands at 1.2 halfway up the beach and at 2 from
        // its top onwards.
        return _shape.beachHeight * up * (1.4f - 0.4f * up) + fine * 0.13f * SmoothStep(0, 0.6f, up) +
               inland * (_shape.inlandHeight + _shape.bumps * (broad + fine * 0.15f));
    }

    float HillsAt(Vec2 point) const {
        constexpr float Warp = 0.3f;
        float sum = 0;
        for (size_t i = 0; i < _hills.size(); ++i) {
            const TerrainShape::Hill& hill = _shape.hills[i];
            // Folds can push the foot of a rugged hill outwards, so the search goes past the
            // radius: to 26 for a radius of 20 with rugged at 1. Farther off, Distance returns
            // reach itself and the hill is skipped.
            const float reach = hill.radius * (1 + Warp * hill.rugged), distance = _hills[i].Distance(point, reach);
            if (distance >= reach) continue;
            const Vec2 place = point / hill.radius + static_cast<float>(i) * 7;
            const float folds = _broad.At(place * 2.2f) * 0.7f + _fine.At(place * 6.0f) * 0.3f;
            // The edges run backwards: full height out to the fraction hill.flat of the radius,
            // falling to none at the whole radius.
            const float rise = SmoothStep(1, hill.flat, distance / hill.radius + folds * Warp * hill.rugged);
            sum += hill.height * rise * (1 + hill.rugged * 0.15f * _fine.At(place * 2.5f));
        }
        return sum;
    }

    const TerrainShape& _shape;
    Polyline _coast;
    std::vector<Polyline> _hills, _paths;
    SmoothNoise _broad, _fine;
};

/// How much each corner counts at a place on the map. All are positive inside the triangle.
Vec3 Weights(const HeightField::Triangle& triangle, Vec2 point) {
    const auto to = [&](int i) { return Vec2(triangle[i]->position.x, triangle[i]->position.z) - point; };
    const auto area = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    // Each corner's share is the area between the point and the other two corners. Dividing by the
    // signed sum gives the same weights for either winding, and they add up to 1.
    const Vec3 areas{area(to(1), to(2)), area(to(2), to(0)), area(to(0), to(1))};
    return areas / (areas.x + areas.y + areas.z);
}

} // namespace

HeightField::HeightField(const TerrainShape& shape)
    : _cell(shape.cell), _depth(shape.depth), _rockNormal(std::cos(Radians(shape.rockSlope))) {
    const Landform land(shape);
    Vec2 min = land.Coast().Min() - shape.shelfWidth, max = land.Coast().Max() + shape.shelfWidth;
    for (const auto& hill : shape.hills)
        for (const Vec2& point : hill.at.points) {
            min = glm::min(min, point - hill.radius * 1.5f);
            max = glm::max(max, point + hill.radius * 1.5f);
        }
    // Rounds up to whole chunks. An extent of 300 with cells of 1.5 needs 6.25 chunks of 48, so 7,
    // or 224 cells; the origin then splits the spare 36 evenly between both sides.
    _cells = IVec2(glm::ceil((max - min) / (_cell * ChunkCells))) * ChunkCells;
    _origin = (min + max - Vec2(_cells) * _cell) / 2.0f;

    // The nudges come from one sequence, post by post; with them drawn, each row of posts is made on its own.
    const size_t width = static_cast<size_t>(_cells.x) + 1;
    _posts.resize(width * (_cells.y + 1));
    Random random(shape.seed);
    for (Post& post : _posts) {
        // Braces fix the order of the two draws, so a seed gives the same lattice each time. The
        // nudge waits in the post's position until the next pass.
        const Vec2 nudge{random.Range(-Nudge, Nudge), random.Range(-Nudge, Nudge)};
        post.position = {nudge.x, 0, nudge.y};
    }
    InParallel(_cells.y + 1, [&](size_t z) {
        for (size_t x = 0; x < width; ++x) {
            Post& post = _posts[z * width + x];
            // Copied out first, because the assignment below overwrites the whole post.
            const Vec2 nudge{post.position.x, post.position.z};
            post = land.PostAt(_origin + (Vec2(static_cast<float>(x), static_cast<float>(z)) + nudge) * _cell);
        }
    });
    for (const Post& post : _posts) _bounds.Add(post.position);
    BareSteepGround(shape.rockSlope);
}

void HeightField::BareSteepGround(float rockSlope) {
    constexpr float DegreesPerMetre = 8;
    // A post's own grass is all that changes, and its neighbours' positions all that is read.
    InParallel(_cells.y + 1, [&](size_t row) {
        const int z = static_cast<int>(row);
        for (int x = 0; x <= _cells.x; ++x) {
            Post& post = _posts[static_cast<size_t>(z) * (_cells.x + 1) + x];
            if (post.turf <= 0) continue;
            // Along z crossed with along x points up. At the border At returns the edge post
            // itself, so the slope there is taken from one side.
            const Vec3 normal = glm::cross(At({x, z + 1}).position - At({x, z - 1}).position,
                                           At({x + 1, z}).position - At({x - 1, z}).position);
            // Lush patches cling to steeper ground than dry ones.
            const float limit = rockSlope * (1.3f - 0.6f * post.patch);
            // With a rockSlope of 40 the limit runs from 52 at patch 0 to 28 at patch 1. Ground 4
            // degrees under its limit keeps a turf of at most 0.5; 4 degrees over gives -0.5 and
            // turns craggy.
            post.turf = std::min(post.turf, (limit - Angle(normal, Axis::Up)) / DegreesPerMetre);
            post.craggy = post.turf <= 0;
        }
    });
}

bool HeightField::IsRock(const Triangle& triangle, Vec3 normal) const {
    // Expects a unit normal that points up. One craggy corner is enough, even if the triangle
    // itself is gentle.
    return normal.y < _rockNormal || std::ranges::any_of(triangle, &Post::craggy);
}

const HeightField::Post& HeightField::At(IVec2 index) const {
    index = glm::clamp(index, IVec2(0), _cells);
    return _posts[static_cast<size_t>(index.y) * (_cells.x + 1) + index.x];
}

// Both triangles are wound so that their normals point up, whichever diagonal is chosen. They hold
// pointers into _posts, so they are good only as long as the field's posts stay where they are.
std::array<HeightField::Triangle, 2> HeightField::Split(IVec2 corner, int size) const {
    const Post *a = &At(corner), *b = &At(corner + IVec2(0, size));
    const Post *c = &At(corner + size), *d = &At(corner + IVec2(size, 0));
    // Along the more level diagonal, so that edges follow the lie of the land.
    if (std::abs(a->position.y - c->position.y) < std::abs(b->position.y - d->position.y))
        return {{{a, b, c}, {a, c, d}}};
    return {{{a, b, d}, {b, c, d}}};
}

GroundPoint HeightField::Sample(Vec2 point) const {
    const Vec2 place = (point - _origin) / _cell;
    // A nudged edge can lie up to Nudge off the grid, so a place near a grid line may belong to
    // the next cell: 5.1 tries cells 4 and 5, while 5.5 tries only 5.
    const IVec2 first{std::max(FloorToInt(place.x - Nudge), 0), std::max(FloorToInt(place.y - Nudge), 0)};
    const IVec2 last = glm::min(IVec2(FloorToInt(place.x + Nudge), FloorToInt(place.y + Nudge)), _cells - 1);
    for (int z = first.y; z <= last.y; ++z)
        for (int x = first.x; x <= last.x; ++x)
            for (const Triangle& triangle : Split({x, z})) {
                const Vec3 weights = Weights(triangle, point);
                // The small tolerance keeps a point on a shared edge from being turned down by
                // both triangles through rounding.
                if (std::min({weights.x, weights.y, weights.z}) < -1e-4f) continue;
                const auto [a, b, c] = triangle;
                const auto mix = [&](float atA, float atB, float atC) {
                    return atA + (atB - atA) * weights.y + (atC - atA) * weights.z;
                };
                const float height = mix(a->position.y, b->position.y, c->position.y);
                const Vec3 normal = FaceNormal(a->position, b->position, c->position);
                // Later tests override earlier ones: grass wins over rock, rock over seabed, and
                // seabed over path and sand.
                GroundCover cover = mix(a->inland, b->inland, c->inland) > 0.3f ? GroundCover::Path : GroundCover::Sand;
                if (height < 0) cover = GroundCover::Seabed;
                if (IsRock(triangle, normal)) cover = GroundCover::Rock;
                if (mix(a->turf, b->turf, c->turf) > 0) cover = GroundCover::Grass;
                return {{point.x, height, point.y}, normal, cover};
            }
    // Outside the lattice the ranges are empty or no triangle fits; the normal and cover keep
    // their defaults, up and Seabed.
    return {{point.x, -_depth, point.y}};
}

} // namespace mt
