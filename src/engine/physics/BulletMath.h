#pragma once

#include <LinearMath/btTransform.h>

#include "engine/base/Math.h"

// For the source files of this folder only.

namespace mt {

inline btVector3 ToBullet(Vec3 vector) { return {vector.x, vector.y, vector.z}; }
inline btQuaternion ToBullet(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
inline Vec3 FromBullet(const btVector3& vector) { return {vector.x(), vector.y(), vector.z()}; }

} // namespace mt
