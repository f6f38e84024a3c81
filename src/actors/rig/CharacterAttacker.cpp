#include "actors/rig/CharacterAttacker.h"

#include "actors/rig/MoveStyleManager.h"

namespace mt {
namespace {

constexpr float ChangeWeightSpeed = 3;

} // namespace

void CharacterAttacker::Declare(Fields& fields) {
    fields.Optional("OnAttack", OnAttack);
    fields.Optional("OnUse", OnUse);
    fields.Optional("OnPickUp", OnPickUp);
}

void CharacterAttacker::Expose(Operations& operations) {
    operations.Add("SendEvent", &CharacterAttacker::SendEvent);
    operations.Add("UseEvent", &CharacterAttacker::UseEvent);
    operations.Add("GetImpact", &CharacterAttacker::GetImpact);
    operations.Add("PickUp", &CharacterAttacker::PickUp);
}

void CharacterAttacker::OnCreate() {
    _anim = Owner().Require<Animator>();
    _anim->Posed.Add(this, &CharacterAttacker::OnPosed);
    const Ref<Node> head = _anim->GetBone(Bone::Head);
    if (!head) throw Error("{} has no head", Owner().Path());
    _right = {Node::Create("RightHandDot", head), Node::Create("RightHandHipDot", head)};
    _left = {Node::Create("LeftHandDot", head), Node::Create("LeftHandHipDot", head)};
}

void CharacterAttacker::SetHandPos(bool isRightHand, Vec3 handPos, Vec3 handRot, Vec3 hipPos, float weight) {
    Hand& hand = isRightHand ? _right : _left;
    const float scale = hand.dot->Parent()->WorldScale().x;
    hand.targetWeight = weight;
    hand.dot->SetLocalPosition(handPos / scale);
    hand.dot->SetLocalAngles(handRot);
    hand.hipDot->SetLocalPosition(hipPos / scale);
}

void CharacterAttacker::OnPosed() {
    if (!IsLive()) return;
    _anim->SetBool("IsUse", _isUse);
    _anim->SetInt("UseID", _useID);
    _anim->SetBool("isAttack", _isAttack);
    _anim->SetInt("AttackID", _attackID);
    if (!_anim->Has("RHWeight") || !_anim->Has("LHWeight")) return;
    Reach(_right, Bone::HandR, "RHWeight");
    Reach(_left, Bone::HandL, "LHWeight");
}

// A clip takes the hand back by raising its curve `freedom` to 1.
void CharacterAttacker::Reach(Hand& hand, Bone bone, ParameterId freedom) {
    hand.weight = Lerp(hand.weight, hand.targetWeight, Time::Delta() * ChangeWeightSpeed);
    _anim->Reach(bone, hand.dot->GetPose(), hand.hipDot->Position(), (1 - _anim->GetFloat(freedom)) * hand.weight);
}

void CharacterAttacker::SendEvent() {
    _isAttack = false;
    OnAttack.Raise();
    if (const auto style = Owner().Get<MoveStyleManager>()) style->SetStyleToRun();
}

void CharacterAttacker::UseEvent() {
    _isUse = false;
    OnUse.Raise();
}

void CharacterAttacker::PickUp() {
    _anim->SetBool("PickUp", false);
    OnPickUp.Raise();
}

} // namespace mt
