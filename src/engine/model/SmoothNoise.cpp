/*
 * Every seed reads the same simplex field, only from another offset.
 */
#include "engine/model/SmoothNoise.h"

#include <glm/gtc/noise.hpp>

#include "engine/base/Random.h"

namespace mt {

SmoothNoise::SmoothNoise(uint64_t seed) : _offset(Random(seed).InSphere() * 100.0f) {}

float SmoothNoise::At(Vec2 point) const { return glm::simplex(point * 0.6f + Vec2(_offset)); }
float SmoothNoise::At(Vec3 point) const { return glm::simplex(point * 0.6f + _offset); }

// Drawing before the XOR keeps seed 1, index 2 apart from seed 2, index 1.
uint64_t SubSeed(uint64_t seed, uint64_t index) { return Random(Random(seed).Next() ^ index).Next(); }

} // namespace mt
