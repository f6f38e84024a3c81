/*
 * Mixes the seed with a step counter to make each draw and holds no other state; `Draw` advances
 * the step, and each sampling method calls it exactly once.
 */
#include "core/SharedRandom.h"

#include <limits>

namespace mt {
namespace {

/// The output of SplitMix64 at a position of its sequence.
uint64_t Scramble(uint64_t key, uint64_t position) {
    uint64_t bits = key + (position + 1) * 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

} // namespace

uint64_t SharedRandom::Draw() { return Scramble(static_cast<uint32_t>(_seed), _step++); }

double SharedRandom::Sample() { return static_cast<double>(Draw() >> 11) * 0x1p-53; }

int32_t SharedRandom::Next() { return Next(std::numeric_limits<int32_t>::max()); }

int32_t SharedRandom::Next(int32_t minValue, int32_t maxValue) {
    // Drawn before the range check, so that an empty range still uses up a step.
    const uint64_t bits = Draw();
    if (maxValue <= minValue) return minValue;
    // Subtracted in 64 bits, since the width can reach 4294967295, which does not fit in
    // `int32_t`.
    const auto width = static_cast<uint64_t>(int64_t{maxValue} - minValue);
    return static_cast<int32_t>(minValue + static_cast<int64_t>(bits % width));
}

void SharedRandom::NextBytes(std::span<uint8_t> buffer) {
    // One draw keys the whole buffer, so the step moves by one whatever the length, even zero.
    const uint64_t key = Draw();
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<uint8_t>(Scramble(key, i));
}

} // namespace mt
