#pragma once

#include <tuple>

#include "engine/base/Math.h"

namespace mt {

class Fields;

/// A position or Euler angles, as saves and island maps hold them.
struct SharedVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    static SharedVector3 FromFloats(float x, float y, float z) { return {x, y, z}; }
    static SharedVector3 FromVector(Vec3 vector) { return {vector.x, vector.y, vector.z}; }
    Vec3 ToVector3() const { return {X, Y, Z}; }

    bool operator==(const SharedVector3&) const = default;

    auto Serialized() { return std::tie(X, Y, Z); }
    void Declare(Fields& fields);
};

} // namespace mt
