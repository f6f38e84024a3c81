/*
 * Answers ray, sweep and overlap questions about colliders. The collision world offers candidates
 * by their bounds, Select drops unwanted layers and triggers, a lambda measures each one's exact
 * shape, and the best ranked are copied into the caller's buffer in order. IsFree uses the same
 * filter but needs no ranking. Findings and Pieces are shared working space that the next query
 * overwrites.
 */
#include "engine/physics/Physics.h"

#include "engine/base/Global.h"
#include "engine/physics/CollisionWorld.h"

namespace mt {
namespace {

// Cuts down even an infinite length, so that the far end of a cast can be computed.
constexpr float LongestCast = 1e5f;

struct Finding {
    Collider* collider;
    Impact impact;

    /// Of things that are met at once, the one that is overlapped most comes first.
    std::pair<float, float> Rank() const { return {impact.distance, impact.gap.width}; }
    // These two conversions let Select copy findings into a buffer of either result type.
    operator Ref<Collider>() const { return collider; }
    operator Hit() const { return {collider, collider->Owner(), impact.gap.point, impact.gap.normal, impact.distance}; }
};

// Kept between queries, which then allocate nothing.
Global<std::vector<Finding>> Findings;
Global<std::vector<Convex>> Pieces;

bool Counts(const Collider& collider, LayerMask layers, Triggers triggers) {
    return layers.Has(collider.Owner().GetLayer()) && (!collider.IsTrigger() || triggers != Triggers::Ignore);
}

/// Fills the buffer with the nearest of the candidates that `meet` gives an impact for.
template <class Result, class Meet>
std::span<Result> Select(const std::vector<Collider*>& candidates, LayerMask layers, Triggers triggers,
                         std::span<Result> buffer, Meet meet) {
    std::vector<Finding>& findings = *Findings;
    findings.clear();
    for (Collider* collider : candidates) {
        if (!Counts(*collider, layers, triggers)) continue;
        if (const std::optional<Impact> impact = meet(collider->Shape())) {
            const Finding finding{collider, *impact};
            // Keeps the list sorted and no longer than the buffer. With room for two, distances 5,
            // 3, 4 give 5, then 3 5, then 3 4 with the 5 pushed out. Equal ranks stay in the order
            // they were found, and an empty buffer yields an empty result.
            findings.insert(std::ranges::upper_bound(findings, finding.Rank(), {}, &Finding::Rank), finding);
            if (findings.size() > buffer.size()) findings.pop_back();
        }
    }
    std::copy(findings.begin(), findings.end(), buffer.begin());
    return buffer.first(findings.size());
}

// The result lasts until the next call, which refills the same vector.
const std::vector<Convex>& PiecesOf(const PlacedShape& shape, const Bounds& area) {
    Pieces->clear();
    shape.Collect(area, *Pieces);
    return *Pieces;
}

bool Meets(const Box& box, const PlacedShape& shape, const Bounds& area) {
    return std::ranges::any_of(PiecesOf(shape, area), [&](const Convex& piece) { return Overlaps(box, piece); });
}

/// The deepest overlap, or else the first impact on the way.
std::optional<Impact> FirstImpact(const Capsule& sphere, Vec3 direction, float length, std::span<const Convex> pieces) {
    std::optional<Impact> first;
    for (const Convex& piece : pieces) {
        if (const Gap gap = GapBetween(sphere, piece); gap.width <= 0) {
            // An overlap counts as distance 0 and replaces any impact further on; between overlaps
            // the smaller width wins, so -0.2 beats -0.1.
            if (!first || first->distance > 0 || gap.width < first->gap.width) first = Impact{0, gap};
        } else if (const auto impact = Sweep(sphere, direction, first ? first->distance : length, piece)) {
            // The sweep reaches only as far as the best impact so far, so later pieces have less
            // to search.
            if (!first || impact->distance < first->distance) first = impact;
        }
    }
    return first;
}

} // namespace

std::optional<Hit> Physics::Raycast(const Ray& ray, float length, LayerMask layers, Triggers triggers) {
    Hit hit;
    // A buffer of one makes Select keep just the nearest hit.
    if (RaycastAll(ray, length, {&hit, 1}, layers, triggers).empty()) return std::nullopt;
    return hit;
}

std::span<Hit> Physics::RaycastAll(const Ray& ray, float length, std::span<Hit> buffer, LayerMask layers,
                                   Triggers triggers) {
    const Ray unit{ray.origin, Normalized(ray.direction)};
    length = std::min(length, LongestCast);
    // The negated test also catches a NaN length. The second test catches a ray whose end falls on
    // its start, as when a length of 0.01 is lost to rounding at an origin of 1000000.
    if (!(length > 0) || unit.At(length) == unit.origin) return {};
    return Select(CollisionWorld::Get().Along(unit, length, layers), layers, triggers, buffer,
                  [&](const PlacedShape& shape) { return shape.Raycast(unit, length); });
}

std::span<Hit> Physics::SphereCast(const Ray& ray, float radius, float length, std::span<Hit> buffer, LayerMask layers,
                                   Triggers triggers) {
    const Capsule sphere = Capsule::Sphere(ray.origin, radius);
    const Vec3 direction = Normalized(ray.direction);
    // A length of 0 is allowed and leaves a plain overlap test at the start.
    length = std::clamp(length, 0.0f, LongestCast);
    Bounds area = BoundsOf(sphere);
    // The path is straight, so the bounds of both ends together cover the whole sweep.
    area.Add(BoundsOf(sphere.Moved(direction * length)));
    return Select(CollisionWorld::Get().Near(area, layers), layers, triggers, buffer, [&](const PlacedShape& shape) {
        return FirstImpact(sphere, direction, length, PiecesOf(shape, area));
    });
}

std::span<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> buffer,
                                                LayerMask layers, Triggers triggers) {
    const Capsule sphere = Capsule::Sphere(center, radius);
    const Bounds area = BoundsOf(sphere);
    return Select(CollisionWorld::Get().Near(area, layers), layers, triggers, buffer, [&](const PlacedShape& shape) {
        std::optional<Impact> deepest;
        // Starting from 0 with <= lets a mere touch count. All distances are 0 here, so Select
        // puts the deepest overlap first.
        for (const Convex& piece : PiecesOf(shape, area))
            if (const Gap gap = GapBetween(sphere, piece); gap.width <= (deepest ? deepest->gap.width : 0))
                deepest = Impact{0, gap};
        return deepest;
    });
}

std::span<Ref<Collider>> Physics::OverlapBox(const Box& box, std::span<Ref<Collider>> buffer, LayerMask layers,
                                             Triggers triggers) {
    const Bounds area = BoundsOf(box);
    return Select(CollisionWorld::Get().Near(area, layers), layers, triggers, buffer,
                  [&](const PlacedShape& shape) -> std::optional<Impact> {
                      if (!Meets(box, shape, area)) return std::nullopt;
                      // Overlapping boxes are ranked by how near the centre of the shape's bounds
                      // is to the box's centre, not by depth.
                      return Impact{glm::distance(box.center, shape.GetBounds().Center())};
                  });
}

bool Physics::IsFree(const Box& box, LayerMask layers, Triggers triggers) {
    // Any one overlap will do, so there is nothing to rank.
    const Bounds area = BoundsOf(box);
    // Stops at the first overlap, and tests layer and trigger before any pieces are collected.
    return std::ranges::none_of(CollisionWorld::Get().Near(area, layers), [&](Collider* collider) {
        return Counts(*collider, layers, triggers) && Meets(box, collider->Shape(), area);
    });
}

} // namespace mt
