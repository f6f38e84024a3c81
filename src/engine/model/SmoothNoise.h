#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace mt {

/// Smooth noise from -1 to 1, with features about one unit across.
class SmoothNoise {
public:
    explicit SmoothNoise(uint64_t seed);

    float At(Vec2 point) const;
    float At(Vec3 point) const;

private:
    Vec3 _offset;
};

/// A seed for the `index`th thing that `seed` governs, unrelated to its neighbours'.
uint64_t SubSeed(uint64_t seed, uint64_t index);

} // namespace mt
