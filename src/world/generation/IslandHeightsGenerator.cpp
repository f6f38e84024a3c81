/*
 * Turns two noises into a finished height map. The routine reads the outline first, lets a worker
 * make and normalize the noise while it waits frame by frame, then shapes and smooths the result
 * itself. The map is stored only at the end, so until then the getter gives the earlier one, empty
 * at first.
 */
#include "world/generation/IslandHeightsGenerator.h"

namespace mt {
namespace {

// Works in place: on a checkerboard the four neighbours of a changed cell have the other colour,
// so no cell reads a value changed in the same pass. The rim is read but never changed.
void SmoothPass(FloatMap& heights, bool parity) {
    bool skip = parity;
    for (int y = 1; y < heights.Height() - 1; ++y) {
        for (int x = 1; x < heights.Width() - 1; ++x) {
            if (!skip) {
                const float sum = heights.At(x, y) + heights.At(x - 1, y) + heights.At(x + 1, y) +
                                  heights.At(x, y - 1) + heights.At(x, y + 1);
                heights.At(x, y) = sum / 5;
            }
            skip = !skip;
        }
        // The extra flip staggers the rows, which relies on an even interior width: in a map of
        // 256, a row of 254 cells ends on the parity it began with.
        skip = !skip;
    }
}

} // namespace

void IslandHeightsGenerator::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_seed));
    fields.Optional(MT_FIELD(_frequency));
    fields.Optional(MT_FIELD(_lacunarity));
    fields.Optional(MT_FIELD(_persistance));
    fields.Optional(MT_FIELD(_octaves));
    fields.Optional(MT_FIELD(_displacement));
    fields.Optional(MT_FIELD(_smooth));
    fields.Check(_smooth >= 0, "_smooth", "cannot be negative");
    fields.Optional(MT_FIELD(_islandForm));
}

Routine IslandHeightsGenerator::Calculating() {
    const FloatMap form = _islandForm ? ReadForm(*_islandForm) : FloatMap();
    const PerlinNoise perlin{_frequency, _lacunarity, _persistance, _octaves, _seed};
    const CellNoise cells{_frequency, _displacement, _seed};
    // The noises are captured by value, so the worker touches no field of the component.
    _worker.emplace([perlin, cells](const std::stop_token& stop) { return NoiseHeights(perlin, cells, stop); });
    while (_worker->IsRunning()) co_await NextFrame();
    FloatMap heights = _worker->Take();
    _worker.reset();

    // Shaping comes before smoothing, so that hard edges in the outline are softened too.
    Shape(heights, form);
    Smooth(heights, _smooth);
    _heights = std::move(heights);
}

FloatMap IslandHeightsGenerator::ReadForm(const Texture& picture) {
    const Bitmap& bitmap = picture.GetBitmap();
    FloatMap form(bitmap.Size());
    for (int y = 0; y < form.Height(); ++y)
        for (int x = 0; x < form.Width(); ++x) form.At(x, y) = bitmap.At(x, form.Height() - 1 - y).r / 255.0f;
    return form;
}

FloatMap IslandHeightsGenerator::NoiseHeights(const PerlinNoise& perlin, const CellNoise& cells,
                                              const std::stop_token& stop) {
    FloatMap heights = PlanarNoise({MapSize, MapSize}, perlin, cells, stop);
    Normalize(heights);
    return heights;
}

void IslandHeightsGenerator::Shape(FloatMap& heights, const FloatMap& form) {
    if (form.Size() != heights.Size()) return;
    for (size_t i = 0; i < heights.Values().size(); ++i) heights.Values()[i] *= form.Values()[i];
}

void IslandHeightsGenerator::Smooth(FloatMap& heights, int passes) {
    for (int pass = 0; pass < passes; ++pass) SmoothPass(heights, pass % 2 == 0);
}

} // namespace mt
