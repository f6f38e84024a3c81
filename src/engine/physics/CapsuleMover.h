#pragma once

#include <optional>
#include <span>

#include "engine/physics/Shapes.h"

namespace mt {

/// Walks an upright capsule among convex pieces: the geometry behind `CharacterController`.
class CapsuleMover {
public:
    struct Obstacle {
        Convex shape;
        /// False for other characters, who are slid off and never climbed.
        bool isScenery = true;
    };

    /// The capsule includes the skin, and has `a` at the bottom. The obstacles must outlive the mover.
    CapsuleMover(const Capsule& capsule, float slopeLimit, float stepHeight, std::span<const Obstacle> obstacles);

    /// Meant for motions of up to half the radius: longer ones are safe, but climb fewer steps than they should.
    /// Gives the way the capsule really went.
    Vec3 Move(Vec3 motion);
    bool IsGrounded() const { return _groundHeight.has_value(); }

    /// How far beyond the capsule such a motion may look.
    static Vec3 Reach(Vec3 motion, float radius, float slopeLimit, float stepHeight);

private:
    struct Touch {
        float distance;
        Vec3 point;
        Vec3 normal;
        bool isScenery;
    };

    std::optional<Touch> Cast(Vec3 from, Vec3 direction, float length) const;
    bool IsWalkable(const Touch& touch) const;
    bool IsLowLedge(const Touch& touch, float feet) const;
    bool CanStandOn(const Touch& touch, float feet) const;
    float FeetAt(Vec3 offset) const { return _capsule.a.y - _capsule.radius + offset.y; }

    void PushOutOfObstacles();
    void Walk(Vec3 motion);
    bool Slide(Vec3& offset, Vec3 motion) const;
    bool StepUp(Vec3 from, Vec3 motion, float footing);
    void Land(float drop);
    void Fall(float height);
    void Rise(float height);

    Capsule _capsule;
    float _slopeLimit;
    float _stepHeight;
    float _leastUpward;
    std::span<const Obstacle> _obstacles;
    Vec3 _offset{0};
    /// Of the point that the capsule rests on.
    std::optional<float> _groundHeight;
};

} // namespace mt
