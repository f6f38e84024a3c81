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

    /// Draws a hand to a place that moves with the head, with the elbow toward `hipPos`.
    void SetHandPos(bool isRightHand, Vec3 handPos, Vec3 handRot, Vec3 hipPos, float weight);
    Ref<Node> GetRHDot() const { return _right.dot; }
    Ref<Node> GetLHDot() const { return _left.dot; }

private:
    struct Hand {
        Ref<Node> dot, hipDot;
        float weight = 0;
        float targetWeight = 0;
    };

    void OnCreate() override;
    void OnPosed();
    void Reach(Hand& hand, Bone bone, ParameterId freedom);

    void SendEvent();
    void UseEvent();
    void GetImpact() { _anim->SetTrigger("Impact"); }
    void PickUp();

    Ref<Animator> _anim;
    Hand _right, _left;
    bool _isAttack = false;
    bool _isUse = false;
    int _attackID = 0;
    int _useID = 0;
};

} // namespace mt
