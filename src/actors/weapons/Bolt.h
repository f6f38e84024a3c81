#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// A projectile that flies forward from its creation, sinking a little, until it hits something or its time is up.
/// Kept for a projectile template to carry; no weapon of the game launches one.
class Bolt : public Component {
public:
    /// It has damaged something.
    Event<> OnImpact;

    void Declare(Fields& fields) override;

    float GetDamage() const { return _minDamage; }

private:
    void OnLateFrame() override;

    float _minDamage = 0;
    float _maxDamage = 0;
    LayerMask _attackLayers;
    float _lifeTime = 5;
    float _speed = 100;
    Vec3 _gravityForce{0, -0.1f, 0};
};

} // namespace mt
