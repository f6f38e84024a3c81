#include "actors/ai/TraderAI.h"

namespace mt {

void TraderAI::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_lookAtDistance));
    fields.Optional(MT_FIELD(_lookAtSense));
}

void TraderAI::OnStart() {
    _anim = Owner().Require<Animator>();
    _anim->Posed.Add(this, &TraderAI::OnPosed);
}

void TraderAI::OnPosed() {
    if (!_player) _player = Scene::FindTagged("Player");
    if (!_player) return;
    const bool isNear = glm::distance(Owner().Position(), _player->Position()) < _lookAtDistance;
    if (isNear != std::exchange(_isPlayerNear, isNear)) {
        if (isNear) _anim->SetTrigger("Wave");
        _anim->SetBool("HipHop", !isNear);
    }
    _lookAtWeight = Lerp(_lookAtWeight, isNear ? 1.0f : 0.0f, Time::Delta() * _lookAtSense);
    _anim->LookAt(_player->Position() + Axis::Up * 0.7f, 0.25f * _lookAtWeight, 0.5f * _lookAtWeight);
}

} // namespace mt
