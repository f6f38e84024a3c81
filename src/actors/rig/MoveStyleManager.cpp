/*
 * Feeds the style to the animator, and leaves a crouch by way of the button instead of writing the
 * style.
 */
#include "actors/rig/MoveStyleManager.h"

#include "actors/input/CustomButton.h"
#include "actors/player/Player.h"

namespace mt {

void MoveStyleManager::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_moveStyle));
    fields.Optional(MT_FIELD(_sens));
}

void MoveStyleManager::SetStyleToRun() {
    if (_moveStyle != MoveStyle::Run && IsPlayerComponent(*this)) CustomButton::Named("Sit").Release();
}

void MoveStyleManager::OnFrame() {
    // Relies on the enumerators' order; the default _sens damps over 0.2 s.
    if (_anim) _anim->SetFloat("Sneak", static_cast<float>(_moveStyle) - 1, 1 / _sens);
}

} // namespace mt
