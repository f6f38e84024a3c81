/*
 * Steps a 64-bit state and shapes its mixed bits into floats, integers and points.
 */
#include "engine/base/Random.h"

#include <random>

#include "engine/base/Global.h"

namespace mt {

Random& Random::Shared() {
    static Global<Random> shared([] {
        std::random_device device;
        return Random(uint64_t{device()} << 32 | device());
    });
    return *shared;
}

uint64_t Random::Next() {
    // SplitMix64.
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

// The top 24 bits fit a float exactly, so the greatest result is 16777215/16777216 and never
// rounds up to 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / (1 << 24); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits, as `max - min` can exceed an `int`.
    return static_cast<int>(min + static_cast<int64_t>(Next() % static_cast<uint64_t>(int64_t{max} - min)));
}

// Points in the square's corners are drawn again, which keeps the spread even.
Vec2 Random::InCircle() {
    for (;;)
        if (const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)}; SquaredLength(point) <= 1) return point;
}

Vec3 Random::InSphere() {
    for (;;)
        if (const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)}; SquaredLength(point) <= 1)
            return point;
}

} // namespace mt
