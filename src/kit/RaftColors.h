/*
 * Fixed colours, and a rule that picks one of them by the share of durability left.
 */
#pragma once

#include "engine/scene/Scene.h"

namespace mt {

namespace RaftColors {

inline constexpr Color Green{28 / 256.0f, 189 / 256.0f, 134 / 256.0f};
inline constexpr Color Yellow{195 / 256.0f, 143 / 256.0f, 18 / 256.0f};
inline constexpr Color Red{158 / 256.0f, 11 / 256.0f, 15 / 256.0f};
inline constexpr Color White{1, 1, 1};

// Both limits are yellow: 0.5 fails the first test, 0.25 passes the second.
constexpr Color OfDurability(float left) { return left > 0.5f ? Green : left >= 0.25f ? Yellow : Red; }

} // namespace RaftColors

} // namespace mt
