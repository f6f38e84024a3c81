/*
 * Keeps the attack and use requests as flags and copies them, with their clip numbers, to the
 * animator on every frame. SendEvent and UseEvent clear their request before raising the event, so
 * a request that a listener makes in answer is kept. Picking up has no flag here: its state lives
 * in the animator alone.
 */
#include "actors/player/FPCharacterAttacker.h"

#include "actors/AnimatorHashes.h"
#include "actors/player/FirstPersonControl.h"
#include "engine/animation/Animator.h"

namespace mt {

void FPCharacterAttacker::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(OnAttack));
    fields.Optional(MT_FIELD(OnUse));
    fields.Optional(MT_FIELD(OnPickUp));
}

void FPCharacterAttacker::Expose(Operations& operations) {
    operations.Add("SendEvent", &FPCharacterAttacker::SendEvent);
    operations.Add("UseEvent", &FPCharacterAttacker::UseEvent);
    operations.Add("PickUp", &FPCharacterAttacker::PickUp);
}

void FPCharacterAttacker::PickUpInteraction() { _anim->SetBool(AnimatorHashes::PickUp, true); }

void FPCharacterAttacker::Impacting() { _anim->SetTrigger(AnimatorHashes::Impact); }

void FPCharacterAttacker::OnCreate() { _anim = Owner().Require<Animator>(); }

void FPCharacterAttacker::OnFrame() {
    _anim->SetBool(AnimatorHashes::IsUse, _isUse);
    _anim->SetInt(AnimatorHashes::UseID, _useID);
    _anim->SetBool(AnimatorHashes::isAttack, _isAttack);
    _anim->SetInt(AnimatorHashes::AttackID, _attackID);
}

void FPCharacterAttacker::SendEvent() {
    _isAttack = false;
    OnAttack.Raise();
    // An attack ends a crouch, whatever the style was before.
    Owner().Require<FirstPersonControl>().SetMoveStyleRun();
}

void FPCharacterAttacker::UseEvent() {
    _isUse = false;
    OnUse.Raise();
}

void FPCharacterAttacker::PickUp() {
    _anim->SetBool(AnimatorHashes::PickUp, false);
    OnPickUp.Raise();
}

} // namespace mt
