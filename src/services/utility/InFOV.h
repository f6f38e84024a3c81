#pragma once

#include "engine/scene/Node.h"

namespace mt::InFOV {

/// `fov` is the least dot product of the forward vector with the direction to the target.
inline bool IsInFOV(Vec3 unitPos, Vec3 unitForward, Vec3 targetPos, float fov) {
    // Rounding must not hide what is straight behind from an all-round view.
    const float alignment = glm::dot(unitForward, Normalized(targetPos - unitPos));
    return alignment >= fov || (fov <= -1 && Approximately(alignment, -1));
}

inline bool IsInFOV(const Node& unit, const Node& target, float fov) {
    return IsInFOV(unit.Position(), unit.Forward(), target.Position(), fov);
}

/// The angle maps linearly onto the dot product, and creatures are tuned to that: 180 is the front half and 360 is
/// everywhere, but 90 reaches 60 degrees to each side.
inline bool IsInFOVInAngles(Vec3 unitPos, Vec3 unitForward, Vec3 targetPos, float angle) {
    return IsInFOV(unitPos, unitForward, targetPos, 1 - angle / 180);
}

inline bool IsInFOVInAngles(const Node& unit, const Node& target, float angle) {
    return IsInFOVInAngles(unit.Position(), unit.Forward(), target.Position(), angle);
}

} // namespace mt::InFOV
