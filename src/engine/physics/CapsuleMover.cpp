#include "engine/physics/CapsuleMover.h"

namespace mt {
namespace {

/// Overlaps shallower than this are ignored, so that the seams between neighbouring pieces catch nothing.
constexpr float Slop = 0.002f;
/// Ground this near below the capsule is stood on.
constexpr float GroundReach = 0.01f;
constexpr float LeastMotion = 1e-5f;
constexpr int MaxBounces = 4;

/// How far the ground may drop away during a walk and still be kept to.
float Drop(Vec3 motion, float slopeLimit, float stepHeight) {
    return stepHeight + glm::length(Flat(motion)) * std::tan(Radians(std::min(slopeLimit, 75.0f))) + GroundReach;
}

Vec3 Along(Vec3 motion, Vec3 normal) { return motion - normal * std::min(glm::dot(motion, normal), 0.0f); }

} // namespace

CapsuleMover::CapsuleMover(const Capsule& capsule, float slopeLimit, float stepHeight,
                           std::span<const Obstacle> obstacles)
    : _capsule(capsule),
      _slopeLimit(slopeLimit),
      _stepHeight(stepHeight),
      _leastUpward(std::max(std::cos(Radians(slopeLimit)) - 1e-3f, 0.1f)),
      _obstacles(obstacles) {}

Vec3 CapsuleMover::Reach(Vec3 motion, float radius, float slopeLimit, float stepHeight) {
    const float around = glm::length(motion) + radius / 2;
    return {around, around + stepHeight + Drop(motion, slopeLimit, stepHeight), around};
}

Vec3 CapsuleMover::Move(Vec3 motion) {
    PushOutOfObstacles();
    Land(GroundReach);
    if (motion.y > 0) Rise(motion.y);
    if (glm::length(Flat(motion)) > LeastMotion) Walk(Flat(motion));
    if (motion.y < 0 && !IsGrounded()) Fall(-motion.y);
    return _offset;
}

std::optional<CapsuleMover::Touch> CapsuleMover::Cast(Vec3 from, Vec3 direction, float length) const {
    Capsule slim = _capsule.Moved(from);
    slim.radius -= Slop;
    std::optional<Touch> first;
    for (const Obstacle& obstacle : _obstacles) {
        const auto impact = Sweep(slim, direction, length + Slop / _leastUpward, obstacle.shape);
        if (!impact) continue;
        // Where the whole capsule would have touched.
        const float closing = -glm::dot(impact->gap.normal, direction);
        const float distance = impact->distance - (Slop - impact->gap.width) / closing;
        if (distance <= (first ? first->distance : length))
            first = Touch{distance, impact->gap.point, impact->gap.normal, obstacle.isScenery};
    }
    if (first) first->distance = std::max(first->distance, 0.0f);
    return first;
}

bool CapsuleMover::IsWalkable(const Touch& touch) const { return touch.isScenery && touch.normal.y >= _leastUpward; }

/// To a round foot the edge of a step feels like a steep slope. What tells them apart is the ground just beyond.
bool CapsuleMover::IsLowLedge(const Touch& touch, float feet) const {
    if (!touch.isScenery || touch.normal.y < 0.01f || touch.point.y - feet > _stepHeight + Slop) return false;
    constexpr float Beyond = 0.03f, Above = 0.06f;
    const Vec3 start = touch.point - Normalized(Flat(touch.normal)) * Beyond + Axis::Up * Above;
    std::optional<Impact> top;
    for (const Obstacle& obstacle : _obstacles)
        if (const auto impact =
                Sweep(Capsule::Sphere(start, 0.01f), -Axis::Up, top ? top->distance : 2 * Above, obstacle.shape))
            top = impact;
    return top && top->distance > 0 && top->gap.normal.y >= _leastUpward;
}

bool CapsuleMover::CanStandOn(const Touch& touch, float feet) const {
    return IsWalkable(touch) || IsLowLedge(touch, feet);
}

void CapsuleMover::PushOutOfObstacles() {
    for (int pass = 0; pass < MaxBounces; ++pass) {
        std::optional<Touch> deepest;
        for (const Obstacle& obstacle : _obstacles) {
            const Gap gap = GapBetween(_capsule.Moved(_offset), obstacle.shape);
            if (gap.width < (deepest ? deepest->distance : -2 * Slop))
                deepest = Touch{gap.width, gap.point, gap.normal, obstacle.isScenery};
        }
        if (!deepest) return;
        // Straight up out of the ground: along its normal, a character would creep down every slope.
        _offset -= (IsWalkable(*deepest) ? Axis::Up / deepest->normal.y : deepest->normal) * deepest->distance;
    }
}

void CapsuleMover::Walk(Vec3 motion) {
    const Vec3 start = _offset;
    const auto groundHeight = _groundHeight;
    const bool blocked = Slide(_offset, motion);
    if (!groundHeight) return;
    if (blocked && StepUp(start, motion, std::max(*groundHeight, FeetAt(start)))) return;
    Land(Drop(motion, _slopeLimit, _stepHeight));
}

/// Goes up walkable slopes at full ground speed, and along whatever is steeper. Tells whether it met the latter.
bool CapsuleMover::Slide(Vec3& offset, Vec3 motion) const {
    const Vec3 intended = motion;
    Vec3 ground = Axis::Up;
    std::optional<Vec3> lastWall;
    for (int bounce = 0; bounce < 2 * MaxBounces && glm::length(motion) > LeastMotion; ++bounce) {
        const Vec3 step = motion + Axis::Up * std::max(-glm::dot(ground, motion) / ground.y, 0.0f);
        const float length = glm::length(step);
        const auto touch = Cast(offset, step / length, length);
        const float share = touch ? touch->distance / length : 1;
        offset += step * share;
        if (!touch) break;
        motion *= 1 - share;
        if (IsWalkable(*touch)) {
            ground = touch->normal;
            continue;
        }
        const Vec3 wall = Normalized(Flat(touch->normal));
        motion = Along(motion, wall);
        // In a corner, going on would only shuttle between its two walls.
        if (glm::dot(motion, intended) <= 0 || (lastWall && glm::dot(motion, *lastWall) < -LeastMotion)) return true;
        lastWall = wall;
    }
    return lastWall.has_value();
}

/// Tries the walk again with the feet lifted, and keeps it if that gets further and ends on a low enough step.
bool CapsuleMover::StepUp(Vec3 from, Vec3 motion, float footing) {
    float lift = footing + _stepHeight - FeetAt(from);
    if (const auto ceiling = Cast(from, Axis::Up, lift)) lift = ceiling->distance;
    Vec3 offset = from + Axis::Up * lift;
    Slide(offset, motion);
    if (glm::dot(offset - _offset, Normalized(motion)) < LeastMotion) return false;

    const auto ground = Cast(offset, -Axis::Up, offset.y - from.y + Drop(motion, _slopeLimit, _stepHeight));
    if (!ground) return false;
    offset.y -= ground->distance;
    if (ground->point.y > footing + _stepHeight + Slop || !CanStandOn(*ground, std::max(footing, FeetAt(offset))))
        return false;
    _offset = offset;
    _groundHeight = ground->point.y;
    return true;
}

/// Settles on the ground if it is within the drop.
void CapsuleMover::Land(float drop) {
    _groundHeight.reset();
    const auto ground = Cast(_offset, -Axis::Up, drop);
    if (!ground || !CanStandOn(*ground, FeetAt(_offset) - ground->distance)) return;
    if (ground->distance > Slop / 8) _offset.y -= ground->distance;
    _groundHeight = ground->point.y;
}

void CapsuleMover::Fall(float height) {
    Vec3 motion = -Axis::Up * height;
    std::optional<Touch> last;
    for (int bounce = 0; bounce < MaxBounces && motion.y < -LeastMotion; ++bounce) {
        const float length = glm::length(motion);
        const auto touch = Cast(_offset, motion / length, length);
        const float share = touch ? touch->distance / length : 1;
        _offset += motion * share;
        if (!touch) return;
        if (CanStandOn(*touch, FeetAt(_offset))) {
            _groundHeight = touch->point.y;
            return;
        }
        const Vec3 rest = motion * (1 - share);
        motion = Along(rest, touch->normal);
        if (last && glm::dot(motion, last->normal) < 0) {
            const Vec3 gully = Normalized(glm::cross(last->normal, touch->normal));
            motion = gully * glm::dot(rest, gully);
            // Held between two steep faces, as good as on the ground.
            if (glm::length(Flat(gully)) >= _leastUpward) {
                _groundHeight = touch->point.y;
                return;
            }
        }
        last = touch;
    }
}

void CapsuleMover::Rise(float height) {
    const auto ceiling = Cast(_offset, Axis::Up, height);
    _offset.y += ceiling ? ceiling->distance : height;
    _groundHeight.reset();
}

} // namespace mt
