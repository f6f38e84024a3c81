#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class AbstractMob;

/// Aim assist: while the "Aiming" button has switched it on, keeps the view on the nearest creature. Whoever else wants
/// to steer the view disables this component meanwhile.
class FPTargetFinder : public Component {
public:
    void Declare(Fields& fields) override;

    bool IsActive() const { return _isActive; }
    /// Where the view is drawn to, if anywhere.
    Ref<Node> GetTargetTrans() const { return _targetTrans; }

private:
    void OnEnable() override { _tempTargetTrans = Node::Create("TargetFinderTempTarget"); }
    void OnDisable() override;
    void OnFrame() override;

    Ref<AbstractMob> ChooseCreature(const Node& eyes) const;

    /// An attacker this near is taken even from behind.
    float _notInFOVAgressiveRadius = 3;
    float _radius = 20;
    float _inFOVAngle = 90;
    /// A creature is taken only if the ray toward it hits one of these, so its own layer must be among them.
    LayerMask _borderLayers;
    std::string _aimingButtonName = "Aiming";
    Vec3 _humanoidLookAtOffset{0, 1.5f, 0};
    Vec3 _animalLookAtOffset{0, 0.5f, 0};

    bool _isActive = false;
    Ref<Node> _targetTrans;
    Ref<Node> _tempTargetTrans;
};

} // namespace mt
