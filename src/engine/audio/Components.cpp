/*
 * Registers the audio components with the engine in one call.
 */
#include "engine/audio/Components.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/PlaylistPlayer.h"

namespace mt {

void RegisterAudioComponents() { RegisterComponents<AudioSource, PlaylistPlayer>(); }

} // namespace mt
