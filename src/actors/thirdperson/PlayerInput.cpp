/*
 * Reads the touch controls in each frame and drives the mover, the capsule and the attacker with
 * them. MovingInput eases its pitch and yaw towards either the look axes or a locked target, then
 * puts the look point out along that direction for the mover to face. PlayerTargetFinder sets and
 * clears the lock through SetLookAtTarget.
 */
#include "actors/thirdperson/PlayerInput.h"

#include "actors/input/CustomAxis.h"
#include "actors/input/CustomButton.h"
#include "actors/rig/CharacterAttacker.h"
#include "actors/rig/CharacterMover.h"
#include "engine/physics/CharacterController.h"

namespace mt {

void MovingInput::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_lookAtTrans));
    fields.Optional(MT_FIELD(_moveVertInput));
    fields.Optional(MT_FIELD(_moveHorInput));
    fields.Optional(MT_FIELD(_mouseVertInput));
    fields.Optional(MT_FIELD(_mouseHorInput));
    fields.Optional(MT_FIELD(_targetOffset));
    fields.Optional(MT_FIELD(_targetSens));
    fields.Optional(MT_FIELD(_lookAtTargetSens));
    fields.Optional(MT_FIELD(_minLimit));
    fields.Optional(MT_FIELD(_maxLimit));
}

void MovingInput::Init(const Ref<Node>& head) {
    _headTrans = head;
    _targetTrans = Node::Create("CharTarget");
    _targetTrans->SetRotation(head->Root().Rotation());
    _newTargetAngle = {};
}

void MovingInput::Release() {
    // The owner may be destroyed before Init has made the node.
    if (_targetTrans) _targetTrans->Destroy();
}

MovingInput::Inputs MovingInput::SetInputs(float deltaTime) {
    const Vec2 moveInput =
        glm::clamp(Vec2(CustomAxis::ValueOf(_moveHorInput), CustomAxis::ValueOf(_moveVertInput)), -1.0f, 1.0f);
    // At 3 a second and a frame of 0.02 seconds, the look covers 0.06 of the remaining way.
    const float share = _lookAtTargetSens * deltaTime;
    float pitchFrom = 0;
    float pitchTo = 0;
    // A turn by the look axes goes the way it was swiped, however far: the shortest way round could be the other.
    if (!_lookAtTrans) {
        const Vec3 angles = _targetTrans->LocalAngles();
        // An axis value of 10 asks for 30 degrees, of which a share of 0.06 turns 1.8 in this
        // frame.
        _newTargetAngle.y = Lerp(angles.y, angles.y + CustomAxis::ValueOf(_mouseHorInput) * _targetSens, share);
        // Brings the pitch into a signed range. An upward look of -10 read as 350 would otherwise
        // be clamped to the lower limit of 80.
        pitchFrom = DeltaAngle(0, angles.x);
        pitchTo = pitchFrom - CustomAxis::ValueOf(_mouseVertInput) * _targetSens;
    } else {
        // The node is turned straight at the target only to read the angles from it; the eased
        // ones replace them below.
        _targetTrans->SetRotation(LookRotation(_lookAtTrans->Position() - _headTrans->Position()));
        const Vec3 aimed = _targetTrans->LocalAngles();
        // Takes the short way round: from 350 to 10 is 20 degrees through zero, not 340 back.
        _newTargetAngle.y = LerpAngle(_newTargetAngle.y, aimed.y, share);
        // The node's own angles were just overwritten, so easing has to start from the stored
        // ones.
        pitchFrom = _newTargetAngle.x;
        pitchTo = DeltaAngle(0, aimed.x);
    }
    _newTargetAngle.x = std::clamp(Lerp(pitchFrom, pitchTo, share), _minLimit, _maxLimit);

    _targetTrans->SetLocalAngles(_newTargetAngle);
    // Must follow the turn, since the offset is laid out along the new rotation.
    _targetTrans->SetPosition(_headTrans->Position() + _targetTrans->LocalRotation() * _targetOffset);
    return {moveInput, _targetTrans->Position()};
}

void PlayerInput::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_firstPersonMoving));
    fields.Optional(MT_FIELD(_attackInput));
}

void PlayerInput::SetLookAtTarget(Ref<Node> target) {
    _target = std::move(target);
    _firstPersonMoving.SetLookAtTarget(_target);
}

void PlayerInput::OnStart() {
    _charContr = Owner().Require<CharacterController>();
    _charMover = Owner().Require<CharacterMover>();
    _charAttacker = Owner().Require<CharacterAttacker>();
    // The owner itself serves as the head, so the look point is measured from the owner's
    // position.
    _headTrans = Owner();
    _firstPersonMoving.Init(_headTrans);
}

void PlayerInput::OnFrame() {
    const auto [moveInput, targetPos] = _firstPersonMoving.SetInputs(Time::Delta());
    _charMover->SetMoveInputs(moveInput, targetPos, true);

    // The body leans into its pitch, and the capsule with it.
    const float pitch = DeltaAngle(0, Owner().Angles().x);
    Vec3 centre = _charContr->Center();
    // Maps a pitch of -80 to 80 onto -0.3 to 0.3: level gives 0, and 40 degrees down gives 120 /
    // 160 = 0.75, which is 0.15 forward.
    centre.z = Lerp(-0.3f, 0.3f, (pitch + 80) / 160);
    _charContr->SetCenter(centre);

    _charAttacker->SetAttackInputs(CustomButton::Named(_attackInput).GetButton());
}

} // namespace mt
