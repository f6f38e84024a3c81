#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class Animator;

/// The player's hands: passes requests to the arms' animator, and the moments of its clips on to the tool in hand.
class FPCharacterAttacker : public Component {
public:
    Event<> OnAttack, OnUse, OnPickUp;

    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    // A request stands until its clip's event, or the caller, takes it back.

    void SetAttackInputs(bool isAttack) { _isAttack = isAttack; }
    void SetUseInputs(bool isUse) { _isUse = isUse; }
    bool IsUseRequested() const { return _isUse; }
    void PickUpInteraction();

    /// Which clip the tool in hand wants; -1 for no attack.
    void SetAttackID(int id) { _attackID = id; }
    void SetUseID(int id) { _useID = id; }
    /// The arms flinch.
    void Impacting();

private:
    void OnCreate() override;
    void OnFrame() override;
    int StepOrder() const override { return 10; }

    void SendEvent();
    void UseEvent();
    void PickUp();

    Ref<Animator> _anim;
    bool _isAttack = false;
    int _attackID = -1;
    bool _isUse = false;
    int _useID = 0;
};

} // namespace mt
