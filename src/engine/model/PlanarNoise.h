#pragma once

#include <optional>
#include <span>
#include <stop_token>
#include <vector>

#include "engine/base/Math.h"

namespace mt {

/// Numbers over a rectangle of cells, indexed [x, y].
class FloatMap {
public:
    FloatMap() = default;
    explicit FloatMap(IVec2 size, float fill = 0) : _size(size), _values(size_t(size.x) * size.y, fill) {}

    IVec2 Size() const { return _size; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    float& At(int x, int y) { return _values[size_t(y) * _size.x + x]; }
    float At(int x, int y) const { return _values[size_t(y) * _size.x + x]; }
    std::span<float> Values() { return _values; }
    std::span<const float> Values() const { return _values; }

    bool operator==(const FloatMap&) const = default;

private:
    IVec2 _size;
    std::vector<float> _values;
};

/// Gradient noise summed over octaves, each `lacunarity` times finer and `persistence` times weaker than the last.
struct PerlinNoise {
    float frequency = 1;
    float lacunarity = 1;
    float persistence = 0.25f;
    /// From 1 to 30.
    int octaves = 2;
    int seed = 1;
};

/// Flat cells, each at a height of its own from -displacement to displacement.
struct CellNoise {
    float frequency = 1;
    float displacement = 1;
    int seed = 1;
};

/// Samples the noise, or the sum of both noises, over the square from (-1, -1) to (1, 1), in steps of 2 / size. The
/// gradients are interpolated at the finest quality. Gives up, with the map half done, when asked to stop. Throws on
/// settings that the noise cannot take.
FloatMap PlanarNoise(IVec2 size, const PerlinNoise& perlin, const std::optional<CellNoise>& cells = {},
                     const std::stop_token& stop = {});

/// Stretches the values to run from 0 to 1. A map of one value all over has no range to stretch, and becomes all 0.
void Normalize(FloatMap& map);

} // namespace mt
