#pragma once

#include "engine/base/Global.h"
#include "engine/base/Random.h"

namespace mt::RandomExts {

/// The generator that belongs to `Owner` alone: its draws and those of `Random::Shared` do not disturb each other. It
/// takes its seed from there, so a seeded test is repeatable.
template <class Owner>
Random& PrivateGenerator() {
    static Global<Random> generator([] { return Random(Random::Shared().Next()); });
    return *generator;
}

/// In [min, max).
inline double NextDouble(Random& random, double min = 0, double max = 1) {
    return (max - min) * (static_cast<double>(random.Next() >> 11) * 0x1p-53) + min;
}

/// Rounding can give `max` itself.
inline float NextFloat(Random& random, float min, float max) {
    return static_cast<float>(NextDouble(random, min, max));
}

} // namespace mt::RandomExts
