#pragma once

#include <vector>

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"

namespace mt {

/// An upright capsule that walks: it slides along walls, climbs slopes and steps, and keeps to the ground on the way
/// down. It has no weight of its own, so its owner also moves it by gravity. By default the node is at its feet.
///
/// Contacts are between a character and whatever it touches, triggers included. The components on both nodes get the
/// contact hooks.
class CharacterController : public CapsuleCollider {
public:
    CharacterController();

    void Declare(Fields& fields) override;

    /// Goes as far as it can. Does nothing while the controller is off.
    void Move(Vec3 motion);
    /// As of the last move.
    bool IsGrounded() const { return _grounded; }

    /// Inside a contact hook: whether either collider of that contact is a trigger.
    static bool InTriggerContact();

private:
    PlacedShape Place() const override { return {WorldCapsule(Quat())}; }
    void OnEnable() override;

    /// The capsule with its skin.
    Capsule Hull(float margin = 0) const;
    bool Meets(const Collider& other) const;
    void GatherObstacles(const Capsule& hull, Vec3 reach);
    std::vector<Ref<Collider>> FindTouched();
    void ReportContacts();
    void ReportContact(Contact contact, const Ref<Collider>& other);

    float _slopeLimit = 45;
    float _stepHeight = 0.3f;
    float _skinWidth = 0.08f;
    LayerMask _collidesWith;

    bool _grounded = false;
    std::vector<Convex> _pieces;
    std::vector<CapsuleMover::Obstacle> _obstacles;
    std::vector<Ref<Collider>> _touched;
};

} // namespace mt
