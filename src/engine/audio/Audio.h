#pragma once

#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/base/Signal.h"

namespace mt {

class Node;

/// Sound groups by name: "Surf" is assets/Sounds/Surf.json. A name that has no good recipe is logged as an error, and
/// the caller goes on.
namespace Audio {

/// From nowhere in particular. Unless it loops, it plays to its end through a change of scene.
void Play(std::string_view sound, float volume = 1);
void PlayAt(std::string_view sound, Vec3 position, float volume = 1);
/// Follows the node. When that is deactivated or destroyed a loop ends, and anything else finishes where it is.
void PlayOn(std::string_view sound, Node& node, float volume = 1);

bool IsPlaying(std::string_view sound, const Node& node);
void Stop(std::string_view sound, const Node& node);
/// Stops all that plays on the node.
void StopAll(const Node& node);

/// A sound is synthesised in the background when it is first wanted, which takes a short one a few milliseconds and
/// music a second. This asks ahead of time.
void Prepare(std::string_view sound);

/// Scales everything, music too.
float MasterVolume();
void SetMasterVolume(float volume);
void SetMusicVolume(float volume);

/// Raised with the name of every sound that starts, heard or not: how tests listen.
Signal<const std::string&>& Started();

} // namespace Audio
} // namespace mt
