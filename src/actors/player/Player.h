#pragma once

#include "engine/scene/Scene.h"

namespace mt {

inline constexpr std::string_view PlayerTag = "Player";

/// The root of the player's body; empty where there is none, as on the world map.
inline Ref<Node> FindPlayer() { return Scene::FindTagged(PlayerTag); }

/// For what outlasts the player: points an empty handle at the present player's component. Tells whether there is one.
template <class T>
bool FindOnPlayer(Ref<T>& component) {
    if (const Ref<Node> player = component ? nullptr : FindPlayer()) component = player->Get<T>();
    return static_cast<bool>(component);
}

inline bool IsPlayerComponent(const Component& component) { return component.Owner().Root().HasTag(PlayerTag); }

} // namespace mt
