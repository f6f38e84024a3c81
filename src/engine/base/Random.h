#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace mt {

/// A small, fast generator that gives the same numbers for a seed on every machine. Not for secrets.
class Random {
public:
    explicit Random(uint64_t seed) : _state(seed) {}

    /// The game's everyday chance. Seeded by the system; tests assign one of their own.
    static Random& Shared();

    uint64_t Next();
    /// In [0, 1).
    float Value();
    /// In [min, max); `min` when the range is empty.
    int Range(int min, int max);
    float Range(float min, float max) { return LerpUnclamped(min, max, Value()); }
    Vec2 InCircle();
    Vec3 InSphere();

private:
    uint64_t _state;
};

} // namespace mt
