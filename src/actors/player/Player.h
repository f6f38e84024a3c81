#pragma once

#include "engine/scene/Scene.h"

namespace mt {

inline constexpr std::string_view PlayerTag = "Player";

/// The root of the player's body; empty where there is none, as on the world map.
inline Ref<Node> FindPlayer() { return Scene::FindTagged(PlayerTag); }

inline bool IsPlayerComponent(const Component& component) { return component.Owner().Root().HasTag(PlayerTag); }

} // namespace mt
