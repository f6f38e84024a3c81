/*
 * Chooses cells by multiplying the peaks of a noise with the map it is given, then drops a ray at
 * each chosen cell and sets a random template where it lands. The ground's collider must therefore
 * exist before the routine runs. One random generator, seeded from the component, serves all the
 * cells in row order, so the same seed and maps repeat the same choices.
 */
#include "world/generation/IslandObjectsGenerator.h"

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "world/generation/IslandHeightsGenerator.h"

namespace mt {
namespace {

/// Rays start this high above the island, and reach this far down.
constexpr float RayHeight = 100;
// Together with the start height, this finds ground between world heights 100 and -100.
constexpr float RayLength = 200;

} // namespace

void IslandObjectsGenerator::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_parentName));
    fields.Required(MT_FIELD(_objects));
    fields.Check(!_objects.empty(), "_objects", "needs at least one template");
    fields.Optional(MT_FIELD(_spacing));
    fields.Optional(MT_FIELD(_islandLayer));
    fields.Optional(MT_FIELD(_deepOffset));
    fields.Optional(MT_FIELD(_isRandomRotation));
    fields.Optional(MT_FIELD(_seed));
    fields.Optional(MT_FIELD(_frequency));
    fields.Optional(MT_FIELD(_lacunarity));
    fields.Optional(MT_FIELD(_persistance));
    fields.Optional(MT_FIELD(_octaves));
}

Routine IslandObjectsGenerator::CalculateMap(FloatMap map) {
    constexpr int Size = IslandHeightsGenerator::MapSize;
    FloatMap noise = PlanarNoise({Size, Size}, {_frequency, _lacunarity, _persistance, _octaves, _seed});
    Normalize(noise);
    const FloatMap placements = Placements(Peaks(noise), map);
    // Puts the noise and the spawning in separate frames. It is also the only co_await here, and
    // without one this would not be a coroutine.
    co_await NextFrame();

    Node& group = Node::Create(_parentName, Owner());
    Random random(static_cast<uint64_t>(_seed));
    const float s = _spacing;
    const Vec3 origin = Owner().Position();
    // Centres the cells on the node as the ground's mesh does: with 256 cells and a spacing of 1,
    // x = 0 lies 128 to the left. The spacing must equal the mesh's, or objects miss the grass
    // cells that chose them.
    const float left = placements.Width() * s / 2, back = placements.Height() * s / 2;
    for (int z = 0; z < placements.Height(); ++z)
        for (int x = 0; x < placements.Width(); ++x)
            if (placements.At(x, z) >= 0.5f)
                Place(group, {x * s - left + origin.x, RayHeight, z * s - back + origin.z}, random);
}

FloatMap IslandObjectsGenerator::Peaks(const FloatMap& noise) {
    FloatMap peaks(noise.Size());
    for (int y = 1; y < noise.Height() - 1; ++y) {
        for (int x = 1; x < noise.Width() - 1; ++x) {
            const float value = noise.At(x, y);
            // Ties count, so on a flat stretch of noise every interior cell is a peak.
            const bool isPeak = value >= noise.At(x - 1, y) && value >= noise.At(x + 1, y) &&
                                value >= noise.At(x, y - 1) && value >= noise.At(x, y + 1);
            peaks.At(x, y) = isPeak ? 1 : 0;
        }
    }
    return peaks;
}

FloatMap IslandObjectsGenerator::Placements(const FloatMap& peaks, const FloatMap& map) {
    // With the map alone, every cell of at least 0.5 gets an object, not just the peaks.
    if (peaks.Size() != map.Size()) return map;
    FloatMap placements = map;
    for (size_t i = 0; i < placements.Values().size(); ++i) placements.Values()[i] *= peaks.Values()[i];
    return placements;
}

void IslandObjectsGenerator::Place(Node& group, Vec3 start, Random& random) const {
    // Relies on the check that the list is not empty. The draw for the template comes before the
    // one for the angle; swapping them would change every layout.
    const TemplatePath& path = _objects[random.Range(0, static_cast<int>(_objects.size()))];
    Vec3 position = start, normal{0};
    if (const auto hit = Physics::Raycast({start, -Axis::Up}, RayLength, _islandLayer, Triggers::Ignore)) {
        position.y = hit->point.y;
        normal = hit->normal;
    }
    // Without ground below, there is no slope to stand upright on: it stays upright.
    const Quat rotation = _isRandomRotation   ? Euler(0, random.Range(0.0f, 360.0f), 0)
                          : normal == Vec3(0) ? Quat()
                                              : FromToRotation(Axis::Up, normal);
    // Follows the tilt, so on a slope the object sinks along the ground's normal. On level ground
    // at height 3, an offset of -0.1 puts it at 2.9.
    position += rotation * Axis::Up * _deepOffset;
    // Made in place, so that its colliders start out where it stands.
    Instantiate(path, Pose{position, rotation}, group);
}

} // namespace mt
