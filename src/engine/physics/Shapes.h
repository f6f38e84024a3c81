#pragma once

#include <optional>
#include <variant>

#include "engine/base/Math.h"

namespace mt {

/// Everything within `radius` of the segment from `a` to `b`. With both ends in one place it is a sphere.
struct Capsule {
    Vec3 a, b;
    float radius = 0;

    static Capsule Sphere(Vec3 center, float radius) { return {center, center, radius}; }
    Capsule Moved(Vec3 offset) const { return {a + offset, b + offset, radius}; }
};

struct Box {
    Vec3 center;
    Vec3 halfSize;
    Quat rotation;
};

/// Its corners run clockwise as seen from its front.
struct Triangle {
    Vec3 a, b, c;

    Vec3 Normal() const;
    bool Faces(Vec3 point) const { return glm::dot(glm::cross(b - a, c - a), point - a) > 0; }
};

/// A piece of a collider, in world space.
using Convex = std::variant<Capsule, Box, Triangle>;

Bounds BoundsOf(const Convex& shape);

/// Where a shape comes nearest to a capsule.
struct Gap {
    /// On the shape.
    Vec3 point;
    /// The way in which the capsule would best move off.
    Vec3 normal;
    /// Negative when they overlap.
    float width = 0;
};

Gap GapBetween(const Capsule& capsule, const Convex& shape);

struct Impact {
    float distance = 0;
    Gap gap;
};

/// Moves a capsule along a unit direction until it touches the shape. One that touches from the start is stopped only
/// if it is heading further in.
std::optional<Impact> Sweep(const Capsule& capsule, Vec3 direction, float length, const Convex& shape);

bool Overlaps(const Capsule& capsule, const Convex& shape);
bool Overlaps(const Box& box, const Convex& shape);

} // namespace mt
