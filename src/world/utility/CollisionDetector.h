/*
 * Turns a node's own contact callbacks into signals that code outside the node can subscribe to,
 * each carrying the other collider.
 */
#pragma once

#include "engine/physics/CharacterController.h"

namespace mt {

/// Passes its node's contacts on to listeners elsewhere.
class CollisionDetector : public Component {
public:
    enum class CollisionType { Trigger, Collision };

    Signal<CollisionType, Collider&> OnPhysicsEnter, OnPhysicsStay, OnPhysicsExit;

private:
    void OnTouched(Collider& other) override { OnPhysicsEnter.Raise(TypeOfContact(), other); }
    void OnTouching(Collider& other) override { OnPhysicsStay.Raise(TypeOfContact(), other); }
    void OnSeparated(Collider& other) override { OnPhysicsExit.Raise(TypeOfContact(), other); }

    // The callbacks carry only the collider, so the kind of contact is read as each one is raised.
    static CollisionType TypeOfContact() {
        return CharacterController::InTriggerContact() ? CollisionType::Trigger : CollisionType::Collision;
    }
};

} // namespace mt
