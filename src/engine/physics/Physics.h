#pragma once

#include <optional>
#include <span>

#include "engine/physics/Collider.h"

namespace mt {

struct Hit {
    Ref<Collider> collider;
    /// The node that owns the collider.
    Ref<Node> node;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

enum class Triggers { Ignore, Include };

/// Questions about the colliders as they stand at the moment of asking. A ray's direction may have any length.
///
///     if (auto hit = Physics::Raycast({eye.Position(), eye.Forward()}, 4, _castLayers)) Select(*hit->node);
///
/// Those that find several fill the caller's buffer with the nearest, nearest first, and give the part they filled.
///
///     for (const Hit& hit : Physics::SphereCast(ray, radius, reach, _hits, _layers)) ...
namespace Physics {

inline constexpr Vec3 Gravity{0, -9.81f, 0};

/// Rays ignore a collider that they start in.
std::optional<Hit> Raycast(const Ray& ray, float length = Infinity, LayerMask layers = {},
                           Triggers triggers = Triggers::Ignore);
/// One hit for each collider.
std::span<Hit> RaycastAll(const Ray& ray, float length, std::span<Hit> buffer, LayerMask layers = {},
                          Triggers triggers = Triggers::Ignore);
/// What the sphere overlaps at the start is hit at distance 0, at its nearest point.
std::span<Hit> SphereCast(const Ray& ray, float radius, float length, std::span<Hit> buffer, LayerMask layers = {},
                          Triggers triggers = Triggers::Ignore);

std::span<Ref<Collider>> OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> buffer,
                                       LayerMask layers = {}, Triggers triggers = Triggers::Ignore);
std::span<Ref<Collider>> OverlapBox(const Box& box, std::span<Ref<Collider>> buffer, LayerMask layers = {},
                                    Triggers triggers = Triggers::Ignore);
/// Whether nothing overlaps the box.
bool IsFree(const Box& box, LayerMask layers = {}, Triggers triggers = Triggers::Ignore);

} // namespace Physics
} // namespace mt
