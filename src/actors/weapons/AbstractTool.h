#pragma once

#include "engine/animation/Animator.h"

namespace mt {

class CharacterAttacker;
class FPCharacterAttacker;

/// A tool or a weapon in a hand. It acts at the attack and use moments of its holder's clips; without a holder it is
/// only a model.
class AbstractTool : public Component {
public:
    /// For every hit that took effect: the target, and the damage.
    Event<Node&, float> OnAttack;
    /// For every harvesting hit.
    Event<Node&> OnUse;

    void Declare(Fields& fields) override;

    Bone MainHand() const { return _mainHand; }

    /// It is held by the first-person arms, takes its numbers from the equipped item, and wears that out.
    bool IsPlayer = false;
    float OverridedDamage = -1;
    float OverridedGain = -1;
    float OverridedRange = -1;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Use() {}
    virtual void Attack() = 0;

    /// The holder's: its node is the holder's root.
    Ref<Animator> _anim;
    Ref<Node> _headTrans;

private:
    void JoinHumanoid();
    void OnAttackMoment();
    void SetNewAttackID();
    void CallAttackToSl();
    void CallInteractToSl(Node& target);

    /// The holder's clips that suit it, both ends included.
    int _attackID_min = 0;
    int _attackID_max = 0;
    int _useID = 0;

    /// How a humanoid holds it, and his animator's "State" meanwhile.
    Bone _mainHand = Bone::HandR;
    Vec3 _toolPos;
    Vec3 _toolRot;
    float _state = 1;

    /// One of the two, while it is held.
    Ref<FPCharacterAttacker> _fpCharacterAttacker;
    Ref<CharacterAttacker> _charAttacker;
};

} // namespace mt
