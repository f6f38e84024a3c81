#pragma once

#include <cstdint>
#include <span>

namespace mt {

/// Repeatable chance. A draw is a function of the seed and the step alone, so a generator can be rebuilt at any step
/// at no cost. Saves hold a seed and a step: the sequence must never change.
class SharedRandom {
public:
    explicit SharedRandom(int32_t seed, uint64_t step = 0) : _seed(seed), _step(step) {}

    int32_t Seed() const { return _seed; }
    /// The number of draws made. Each call below is one.
    uint64_t Step() const { return _step; }

    /// In [0, 1).
    double Sample();
    double NextDouble() { return Sample(); }
    /// Not negative, and below the largest `int32_t`.
    int32_t Next();
    int32_t Next(int32_t maxValue) { return Next(0, maxValue); }
    /// In [minValue, maxValue); `minValue` when the range is empty.
    int32_t Next(int32_t minValue, int32_t maxValue);
    void NextBytes(std::span<uint8_t> buffer);

private:
    uint64_t Draw();

    int32_t _seed;
    uint64_t _step;
};

} // namespace mt
