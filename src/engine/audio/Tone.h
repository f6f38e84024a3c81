#pragma once

#include "engine/audio/SoundRecipe.h"
#include "engine/base/Random.h"

namespace mt {

/// The samples of one note of a layer, with its release. `shift` multiplies its frequency and those of its filters.
std::vector<float> RenderTone(const SoundLayer& layer, const Note& note, float shift, Random& random);

} // namespace mt
