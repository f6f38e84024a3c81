#include "actors/ai/Noise.h"

#include "actors/player/FirstPersonControl.h"
#include "engine/physics/Physics.h"

namespace mt {

void CmdNoize::Execute() {
    for (const Ref<Collider>& collider : Physics::OverlapSphere(_source->Position(), _radius, _hits, _layers))
        if (const auto listener = collider->Owner().Get<AbstractNoizable>(); listener && listener->IsLive())
            listener->Listen();
}

void Noizer::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_radius));
    fields.Required(MT_FIELD(_layers));
}

void Noizer::MakeNoize() {
    if (!_noizeCommand) _noizeCommand.emplace(Owner(), _radius, _layers);
    _noizeCommand->Execute();
}

void StepNoizer::OnStart() { _firstPersonControl = Owner().Require<FirstPersonControl>(); }

void StepNoizer::OnLateFrame() {
    if (_firstPersonControl->CurrentMoveStyle() != FirstPersonControl::MoveStyle::Crouch) MakeNoize();
}

} // namespace mt
