#pragma once

#include "actors/weapons/AbstractTool.h"
#include "engine/physics/Physics.h"

namespace mt {

/// A sphere of radius `AttackWidth` is swept `AttackLength` forward from the head, so the reach is their sum.
struct AttackStats {
    float AttackLength = 1.5f;
    float AttackWidth = 5;
    LayerMask AttackLayer;
    /// When neither an item nor a creature imposes its own.
    float Damage = 10;

    void Declare(Fields& fields);
};

/// Hurts one target with each swing, and harvests one node with each use.
class MeleeWeapon : public AbstractTool {
public:
    void Declare(Fields& fields) override;

private:
    void Use() override;
    void Attack() override;

    std::span<Hit> Sweep();

    AttackStats _stats;
    /// The critical multiplier, when no item imposes its own.
    float _damageGain = 3;
    std::array<Hit, 75> _hits;
};

} // namespace mt
