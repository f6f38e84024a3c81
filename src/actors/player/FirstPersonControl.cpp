/*
 * Drives the first-person body on every frame: eases the camera toward its offset, turns the view,
 * walks unless a dialog locks movement, and then measures the speed for the animator. Measuring
 * comes after the walk so that this frame's step is counted. The attack button is read only under
 * player control; otherwise the attack request is left as others set it.
 */
#include "actors/player/FirstPersonControl.h"

#include "actors/AnimatorHashes.h"
#include "actors/input/CustomAxis.h"
#include "actors/input/CustomButton.h"
#include "actors/player/FPCharacterAttacker.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "host/Game.h"
#include "kit/dialogs/Dialog.h"
#include "rules/items/EquipmentModule.h"

namespace mt {
namespace {

constexpr float CrouchSpeedShare = 0.56f;
constexpr float SpeedStatPerUnit = 15;

} // namespace

void FirstPersonControl::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_moveVertInput));
    fields.Optional(MT_FIELD(_moveHorInput));
    fields.Optional(MT_FIELD(_mouseVertInput));
    fields.Optional(MT_FIELD(_mouseHorInput));
    fields.Optional(MT_FIELD(_attackInput));
    fields.Required(MT_FIELD(_cameraParent));
    fields.Optional(MT_FIELD(_minLimit));
    fields.Optional(MT_FIELD(_maxLimit));
    fields.Optional(MT_FIELD(_speed));
    fields.Optional(MT_FIELD(_lookSens));
    fields.Optional(MT_FIELD(_crouchOffset));
    fields.Optional(MT_FIELD(_autoHarvestOffset));
    fields.Optional(MT_FIELD(_moveStyleSwitchSpeed));
}

// Yaw is 0 along +Z and grows toward +X, so a heading of (1, 0, 1) gives 45 degrees.
float FirstPersonControl::GetYAngleForTarget(const Node& target) const {
    const Vec3 heading = target.Position() - Owner().Position();
    return Degrees(std::atan2(heading.x, heading.z));
}

// Measured from the eyes, not from the body's origin. The minus makes a lower target positive: 1
// down and 1 ahead gives 45 degrees.
float FirstPersonControl::GetXAngleForTarget(const Node& target) const {
    const Vec3 heading = target.Position() - _cameraParent->Position();
    return Degrees(std::atan2(-heading.y, glm::length(Flat(heading))));
}

// Crouching scales the base speed but not the equipment bonus. With a base of 10 and a stat of 30,
// running gives 10 + 2 = 12 and crouching 5.6 + 2 = 7.6.
float FirstPersonControl::GetResultSpeed() const {
    const float bonus = static_cast<float>(Rules<EquipmentModule>().GetPlayerSpeedStat()) / SpeedStatPerUnit;
    return bonus + _speed * (_currentMoveStyle == MoveStyle::Crouch ? CrouchSpeedShare : 1);
}

void FirstPersonControl::OnStart() {
    _characterController = Owner().Require<CharacterController>();
    _anim = Owner().Require<Animator>();
    _agent = Owner().Get<NavAgent>();
    _characterAttacker = Owner().Require<FPCharacterAttacker>();
    _startCameraPos = _cameraParent->LocalPosition();
    _oldPos = Owner().Position();
    TakeCamera();
}

void FirstPersonControl::TakeCamera() {
    const Ref<Camera> camera = Camera::Main();
    // The planes are scaled from their present values, so taking the same camera twice would
    // shrink them twice.
    camera->nearClip *= 0.1f;
    camera->farClip *= 0.5f;
    camera->Owner().SetParent(_cameraParent);
    camera->Owner().SetPose(_cameraParent->GetPose());
}

void FirstPersonControl::OnFrame() {
    // Each frame closes a share of the remaining gap: at the default of 5, a frame of 0.02 s
    // closes a tenth.
    _cameraParent->SetLocalPosition(Lerp(_cameraParent->LocalPosition(), _startCameraPos + GetCameraOffset(),
                                         Time::Delta() * _moveStyleSwitchSpeed));
    Look();
    if (!*Dialog::IsLockMove) Walk();
    MeasureSpeed();
    _anim->SetFloat(AnimatorHashes::MoveDelta, _groundSpeed, 0.1f);

    if (_currentControlType != ControlType::Player) return;
    _characterAttacker->SetAttackInputs(CustomButton::Named(_attackInput).GetButton());
    _anim->SetFloat(AnimatorHashes::AttackSpeed, Rules<EquipmentModule>().GetAttackSpeedStat());
}

Vec3 FirstPersonControl::GetCameraOffset() const {
    if (_currentControlType == ControlType::AutoHarvester) return _autoHarvestOffset;
    return _currentMoveStyle == MoveStyle::Crouch ? _crouchOffset : Vec3();
}

void FirstPersonControl::Look() {
    float yaw = Owner().LocalAngles().y;
    // Wraps the angle into -180 to 180, so 350 becomes -10. Unwrapped, a slightly raised view
    // would be clamped to the lowest pitch.
    float pitch = DeltaAngle(0, _cameraParent->LocalAngles().x);
    if (_currentTarget) {
        const float share = Time::Delta() * _lookSens;
        yaw = LerpAngle(yaw, GetYAngleForTarget(*_currentTarget), share);
        pitch = Lerp(pitch, GetXAngleForTarget(*_currentTarget), share);
    } else {
        // The axes are this frame's turn already. Easing them too would tie the sensitivity to the frame rate.
        yaw += CustomAxis::ValueOf(_mouseHorInput);
        pitch -= CustomAxis::ValueOf(_mouseVertInput);
    }
    Owner().SetLocalAngles({0, yaw, 0});
    _cameraParent->SetLocalAngles({std::clamp(pitch, _minLimit, _maxLimit), 0, 0});
}

void FirstPersonControl::Walk() {
    const Vec3 input =
        glm::clamp(Vec3(CustomAxis::ValueOf(_moveHorInput), 0, CustomAxis::ValueOf(_moveVertInput)), -1.0f, 1.0f);
    // The body carries only yaw, the pitch being on the camera parent, so looking up or down does
    // not tilt the walk.
    _characterController->Move(Owner().Rotation() * input * (GetResultSpeed() * Time::Delta()));
    // Gravity serves as a steady velocity here; no falling speed is kept between frames.
    _characterController->Move(Physics::Gravity * Time::Delta());
}

void FirstPersonControl::MeasureSpeed() {
    // The exchange stores the new position for the next frame while yielding the old one. Only the
    // horizontal part of the step counts below, so falling adds no speed, and a frame of zero
    // length gives 0 instead of a division by zero.
    const Vec3 step = Owner().Position() - std::exchange(_oldPos, Owner().Position());
    if (_currentControlType == ControlType::AutoHarvester && _agent)
        _groundSpeed = glm::length(_agent->Velocity());
    else
        _groundSpeed = Time::Delta() > 0 ? glm::length(Flat(step)) / Time::Delta() : 0;
}

} // namespace mt
