#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace mt {

struct Waveform {
    static constexpr int SampleRate = 32'000;

    int channels = 1;
    /// Interleaved, left first.
    std::vector<int16_t> samples;
};

/// One variation of a sound, the same every time, with its loudest sample just under full scale. Safe to call from any
/// thread. Gives nothing when it is asked to stop.
Waveform Synthesize(const SoundRecipe& recipe, int variation, const std::stop_token& stop = {});

} // namespace mt
