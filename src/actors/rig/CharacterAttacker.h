#pragma once

#include "engine/animation/Animator.h"

namespace mt {

/// A humanoid's hands: passes requests to its animator, and the moments of its clips on to the tool that it holds.
class CharacterAttacker : public Component {
public:
    Event<> OnAttack, OnUse, OnPickUp;

    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    // A request stands until its clip's event, or the caller, takes it back.

    void SetAttackInputs(bool isAttack) { _isAttack = isAttack; }
    void SetAttackID(int id) { _attackID = id; }
    void SetUseInputs(bool isUse = true) { _isUse = isUse; }
    void SetUseID(int id) { _useID = id; }
    void PickUpInteraction() { _anim->SetBool("PickUp", true); }

private:
    void OnCreate() override;
    void OnPosed();

    void SendEvent();
    void UseEvent();
    void GetImpact() { _anim->SetTrigger("Impact"); }
    void PickUp();

    Ref<Animator> _anim;
    bool _isAttack = false;
    bool _isUse = false;
    int _attackID = 0;
    int _useID = 0;
};

} // namespace mt
