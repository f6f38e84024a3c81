#pragma once

#include "engine/audio/Audio.h"

namespace mt {

/// The sound that most buttons make.
inline void PlayClick() { Audio::Play("GUI (1)"); }

} // namespace mt
