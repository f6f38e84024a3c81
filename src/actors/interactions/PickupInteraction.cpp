/*
 * Splits a pick-up in two: Run starts the attacker's reach, and Pickup, called back through
 * OnPickUp, extracts once from the node. If that uses the node up, the node calls DestroyThis in
 * turn.
 */
#include "actors/interactions/PickupInteraction.h"

#include "actors/nodes/InteractableIslandObject.h"
#include "actors/player/FPCharacterAttacker.h"
#include "engine/physics/Collider.h"

namespace mt {

void PickupInteraction::Declare(Fields& fields) {
    AbstractInteraction::Declare(fields);
    fields.Optional(MT_FIELD(_objectsToDestroy));
    fields.Optional(MT_FIELD(_collidersToDeactivate));
}

void PickupInteraction::Run(Node& interactor) {
    _fpAttacker = interactor.Require<FPCharacterAttacker>();
    // Connected before the reach starts, so that its signal cannot be missed.
    _fpAttacker->OnPickUp.Set(this, &PickupInteraction::Pickup);
    _fpAttacker->PickUpInteraction();
}

void PickupInteraction::Pickup() {
    _fpAttacker->OnPickUp.Remove(this);
    Owner().Require<InteractableIslandObject>().Extract();
    OnTutorPickup->Raise();
}

void PickupInteraction::DestroyThis() {
    if (_objectsToDestroy.empty()) return Owner().Destroy();
    // With objects listed, the node itself stays, without them, these colliders and this
    // component.
    for (const Ref<Collider>& collider : _collidersToDeactivate) collider->SetEnabled(false);
    for (const Ref<Node>& object : _objectsToDestroy) object->Destroy();
    Destroy();
}

} // namespace mt
