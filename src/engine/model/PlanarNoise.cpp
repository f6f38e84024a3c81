/*
 * Samples coherent noise from libnoise on the plane y = 0 into a grid of floats, and stretches
 * such a grid to a common range.
 */
#include "engine/model/PlanarNoise.h"

#include <noise.h>

#include "engine/base/Error.h"

namespace mt {

FloatMap PlanarNoise(IVec2 size, const PerlinNoise& perlin, const std::optional<CellNoise>& cells,
                     const std::stop_token& stop) {
    // Checked here so that a bad count is reported as this engine's own Error, before libnoise
    // sees it.
    if (perlin.octaves < 1 || perlin.octaves > noise::module::PERLIN_MAX_OCTAVE)
        throw Error("noise takes 1 to {} octaves, not {}", noise::module::PERLIN_MAX_OCTAVE, perlin.octaves);
    noise::module::Perlin gradients;
    gradients.SetFrequency(perlin.frequency);
    gradients.SetLacunarity(perlin.lacunarity);
    gradients.SetPersistence(perlin.persistence);
    gradients.SetOctaveCount(perlin.octaves);
    gradients.SetSeed(perlin.seed);
    gradients.SetNoiseQuality(noise::QUALITY_BEST);

    noise::module::Voronoi voronoi;
    noise::module::Add sum;
    const noise::module::Module* source = &gradients;
    if (cells) {
        voronoi.SetFrequency(cells->frequency);
        voronoi.SetDisplacement(cells->displacement);
        voronoi.SetSeed(cells->seed);
        // Without the distance term each cell keeps one flat value.
        voronoi.EnableDistance(false);
        sum.SetSourceModule(0, gradients);
        sum.SetSourceModule(1, voronoi);
        // The sum refers to both modules rather than copying them, so they must live until
        // sampling ends.
        source = &sum;
    }

    FloatMap map(size);
    // Four cells sample -1, -0.5, 0 and 0.5; the far edge at 1 is left out.
    const double stepX = 2.0 / size.x, stepY = 2.0 / size.y;
    for (int y = 0; y < size.y && !stop.stop_requested(); ++y)
        for (int x = 0; x < size.x; ++x)
            map.At(x, y) = static_cast<float>(source->GetValue(-1 + x * stepX, 0, -1 + y * stepY));
    return map;
}

void Normalize(FloatMap& map) {
    if (map.Values().empty()) return;
    const auto [low, high] = std::ranges::minmax(map.Values());
    const float range = high - low;
    // Values 2, 3 and 6 become 0, 0.25 and 1.
    for (float& value : map.Values()) value = range > 0 ? (value - low) / range : 0;
}

} // namespace mt
