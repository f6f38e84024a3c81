#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class AbstractMob;
class PlayerInput;

/// Aim assist for a body played from behind: while the "Aiming" button has switched it on, keeps the look on the
/// nearest creature in front of the head, preferring those that hunt the player.
class PlayerTargetFinder : public Component {
public:
    void Declare(Fields& fields) override;

    bool IsActive() const { return _isActive; }
    /// Where the look is drawn to, if anywhere.
    Ref<Node> GetTargetTrans() const { return _currentTargetTrans; }

private:
    void OnEnable() override { _tempTargetTrans = Node::Create("TargetFinderTempTarget"); }
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

    Ref<AbstractMob> ChooseCreature() const;

    float _radius = 20;
    float _inFOVAngle = 90;
    /// What hides a creature.
    LayerMask _borderLayers;
    std::string _aimingButtonName = "Aiming";

    bool _isActive = false;
    Ref<Node> _headTrans;
    Ref<Node> _currentTargetTrans;
    Ref<Node> _tempTargetTrans;
    Ref<PlayerInput> _playerInput;
};

} // namespace mt
