#pragma once

#include "actors/interactions/AutoHarvestObject.h"
#include "actors/nodes/IDestoryable.h"

namespace mt {

class FPCharacterAttacker;

/// Reaches for the resource node beside it, and takes it at the clip's grabbing moment.
class PickupInteraction : public HarvestInteraction, public IDestoryable {
public:
    /// Something has been picked up.
    static inline Global<Signal<>> OnTutorPickup;

    void Declare(Fields& fields) override;
    void Run(Node& interactor) override;
    void DestroyThis() override;

private:
    void Pickup();

    Ref<FPCharacterAttacker> _fpAttacker;
    /// When empty, the whole node goes.
    std::vector<Ref<Node>> _objectsToDestroy;
    std::vector<Ref<Collider>> _collidersToDeactivate;
};

} // namespace mt
