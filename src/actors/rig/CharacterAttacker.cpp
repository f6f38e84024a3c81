/*
 * Holds attack and use requests as flags and writes them to the animator whenever it raises Posed.
 * SendEvent and UseEvent clear their flag before raising the event, so a request made by a
 * listener survives.
 */
#include "actors/rig/CharacterAttacker.h"

#include "actors/rig/MoveStyleManager.h"

namespace mt {
void CharacterAttacker::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(OnAttack));
    fields.Optional(MT_FIELD(OnUse));
    fields.Optional(MT_FIELD(OnPickUp));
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
}

void CharacterAttacker::OnPosed() {
    // This runs on the animator's event and not in a frame step of its own, so it has to check for
    // itself that the component is live.
    if (!IsLive()) return;
    _anim->SetBool("IsUse", _isUse);
    _anim->SetInt("UseID", _useID);
    _anim->SetBool("isAttack", _isAttack);
    _anim->SetInt("AttackID", _attackID);
}

void CharacterAttacker::SendEvent() {
    _isAttack = false;
    OnAttack.Raise();
    // The style manager is optional; a body without one attacks just the same.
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
