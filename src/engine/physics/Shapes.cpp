#include "engine/physics/Shapes.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/BulletMath.h"

// Gaps are worked out from nearest points, not by Bullet's general solver: its error grows with the size of a shape,
// and a first-person camera shows every millimetre of it as jitter.

namespace mt {
namespace {

/// Nearer than this counts as touching.
constexpr float Tolerance = 1e-4f;

/// The points of a segment and of a convex set that are nearest to each other. Along the segment the distance falls and
/// then rises, so the turning point can be found by halving.
template <class Nearest>
std::pair<Vec3, Vec3> NearestPair(Vec3 a, Vec3 b, Nearest nearestInSet) {
    const Vec3 along = b - a;
    if (const Vec3 other = nearestInSet(a); glm::dot(other - a, along) <= 0) return {a, other};
    if (const Vec3 other = nearestInSet(b); glm::dot(other - b, along) >= 0) return {b, other};
    for (float length = glm::length(along);; length /= 2) {
        const Vec3 middle = (a + b) / 2.0f, other = nearestInSet(middle);
        if (!(length > Tolerance)) return {middle, other};
        (glm::dot(other - middle, along) > 0 ? a : b) = middle;
    }
}

Gap GapTo(const Capsule& capsule, const Capsule& other) {
    const Vec3 axis = other.b - other.a;
    const auto [own, theirs] = NearestPair(capsule.a, capsule.b, [&](Vec3 point) {
        return other.a + axis * Clamp01(glm::dot(point - other.a, axis) / SquaredLength(axis));
    });
    const float distance = glm::distance(own, theirs);
    const Vec3 normal = distance > Tolerance ? (own - theirs) / distance : Axis::Right;
    return {theirs + normal * other.radius, normal, distance - capsule.radius - other.radius};
}

Gap GapTo(const Capsule& capsule, const Box& box) {
    const Quat toBox = glm::conjugate(box.rotation);
    const Vec3 a = toBox * (capsule.a - box.center), b = toBox * (capsule.b - box.center);
    const auto [own, theirs] =
        NearestPair(a, b, [&](Vec3 point) { return glm::clamp(point, -box.halfSize, box.halfSize); });
    float distance = glm::distance(own, theirs);
    Vec3 normal;
    if (distance > Tolerance) {
        normal = (own - theirs) / distance;
    } else {
        // The segment is inside: the way out is through whichever face it clears soonest.
        distance = -Infinity;
        for (const Vec3& face : {Axis::Up, Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward, -Axis::Up}) {
            const float clear = std::min(glm::dot(a, face), glm::dot(b, face)) - glm::dot(box.halfSize, glm::abs(face));
            if (clear > distance) distance = clear, normal = face;
        }
    }
    return {box.center + box.rotation * theirs, box.rotation * normal, distance - capsule.radius};
}

Gap GapTo(const Capsule& capsule, const Triangle& triangle) {
    // Measured from a corner, so that no precision is lost far from the origin.
    const Vec3 a = capsule.a - triangle.a, b = capsule.b - triangle.a;
    const btVector3 second = ToBullet(triangle.b - triangle.a), third = ToBullet(triangle.c - triangle.a);
    btVoronoiSimplexSolver solver;
    const auto [own, theirs] = NearestPair(a, b, [&](Vec3 point) {
        btSubSimplexClosestResult result;
        solver.closestPtPointTriangle(ToBullet(point), {0, 0, 0}, second, third, result);
        return FromBullet(result.m_closestPointOnSimplex);
    });
    const float distance = glm::distance(own, theirs);
    if (distance > Tolerance) return {triangle.a + theirs, (own - theirs) / distance, distance - capsule.radius};
    const Vec3 front = triangle.Normal();
    return {triangle.a + theirs, front, std::min(glm::dot(a, front), glm::dot(b, front)) - capsule.radius};
}

bool Overlaps(const Box& box, const btConvexShape& shape, const btTransform& fromBoxCenter) {
    btBoxShape own(ToBullet(box.halfSize));
    own.setMargin(0);
    btGjkEpaSolver2::sResults results;
    return !btGjkEpaSolver2::Distance(&own, btTransform(ToBullet(box.rotation)), &shape, fromBoxCenter, {1, 0, 0},
                                      results);
}

} // namespace

Vec3 Triangle::Normal() const {
    const Vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    return length > 0 ? normal / length : Vec3(0);
}

Bounds BoundsOf(const Convex& shape) {
    if (const auto* capsule = std::get_if<Capsule>(&shape))
        return {glm::min(capsule->a, capsule->b) - capsule->radius, glm::max(capsule->a, capsule->b) + capsule->radius};
    if (const auto* box = std::get_if<Box>(&shape))
        return Bounds{-box->halfSize, box->halfSize}.Transformed(Compose(box->center, box->rotation, Vec3(1)));
    const auto& [a, b, c] = std::get<Triangle>(shape);
    return {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
}

Gap GapBetween(const Capsule& capsule, const Convex& shape) {
    return std::visit([&](const auto& other) { return GapTo(capsule, other); }, shape);
}

std::optional<Impact> Sweep(const Capsule& capsule, Vec3 direction, float length, const Convex& shape) {
    // Newton's method. The gap to a convex shape never closes faster than it does now, so no step goes too far.
    constexpr int MaxSteps = 24;
    float distance = 0;
    for (int step = 0; distance <= length; ++step) {
        const Gap gap = GapBetween(capsule.Moved(direction * distance), shape);
        const float closing = -glm::dot(gap.normal, direction);
        if (closing < Tolerance) break;
        if (gap.width < Tolerance || step == MaxSteps) return Impact{distance, gap};
        distance += gap.width / closing;
    }
    return std::nullopt;
}

bool Overlaps(const Capsule& capsule, const Convex& shape) { return GapBetween(capsule, shape).width <= 0; }

bool Overlaps(const Box& box, const Convex& shape) {
    if (const auto* capsule = std::get_if<Capsule>(&shape)) return Overlaps(*capsule, box);
    if (const auto* other = std::get_if<Box>(&shape)) {
        btBoxShape solid(ToBullet(other->halfSize));
        solid.setMargin(0);
        return Overlaps(box, solid, btTransform(ToBullet(other->rotation), ToBullet(other->center - box.center)));
    }
    const auto& [a, b, c] = std::get<Triangle>(shape);
    return Overlaps(box, btTriangleShape(ToBullet(a - box.center), ToBullet(b - box.center), ToBullet(c - box.center)),
                    btTransform::getIdentity());
}

} // namespace mt
