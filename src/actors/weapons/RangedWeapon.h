#pragma once

#include "actors/weapons/AbstractTool.h"

namespace mt {

class AbstractMob;

/// The player's firearm. It aims by itself at the nearest creature close to the crosshair, and cannot miss one that is
/// in the line of fire.
class RangedWeapon : public AbstractTool {
public:
    void Declare(Fields& fields) override;

    /// As of this frame.
    bool CanHit() const { return _canHit; }

private:
    void OnFrame() override;
    void Attack() override;

    Ref<AbstractMob> FindClosestTarget() const;
    void Flash();

    /// Creatures, and whatever stops a shot.
    LayerMask _aimLayers;
    /// The muzzle's particles.
    Ref<Node> _effectParent;

    Ref<AbstractMob> _closestTarget;
    bool _canHit = false;
    Ref<Task> _flashEnd;
};

} // namespace mt
