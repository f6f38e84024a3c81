/*
 * Keeps the latest move input and look point, and applies them at two moments. The frame step
 * moves a player's body that has a controller; the animator's Posed event adds gravity for that
 * body, then feeds the stride parameters, turns the body and aims its look for every humanoid.
 */
#include "actors/rig/CharacterMover.h"

#include "actors/ai/CreatureBrain.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "host/Game.h"
#include "rules/items/EquipmentModule.h"

namespace mt {
namespace {

constexpr float EyeHeight = 1.5f;
constexpr float CrouchSpeedShare = 0.56f;

} // namespace

void MoveStats::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(AnimSens));
    // AnimSens is used as a divisor for the damping times, so 0 cannot be allowed.
    fields.Check(AnimSens > 0, "AnimSens", "must be above 0");
    fields.Optional(MT_FIELD(RotationLuft));
    fields.Optional(MT_FIELD(IKWeight));
    fields.Optional(MT_FIELD(IKBodyWeight));
    fields.Optional(MT_FIELD(IKHeadWeight));
    fields.Optional(MT_FIELD(WalkSpeed));
}

void Moving::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(Vertical));
    fields.Optional(MT_FIELD(Horizontal));
    fields.Optional(MT_FIELD(State));
    fields.Optional(MT_FIELD(IsRot));
    fields.Optional(MT_FIELD(Rot));
}

void CharacterMover::OnCreate() {
    _characterStats = Owner().GetOrAdd<CharacterStats>();
    _anim = Owner().Require<Animator>();
    _anim->Posed.Add(this, &CharacterMover::OnPosed);
    if (Owner().Root().HasTag("Player")) _charContr = Owner().Get<CharacterController>();
}

void CharacterMover::OnStart() {
    _brain = Owner().Get<CreatureBrain>();
    // Until the first input arrives the look point lies straight ahead, which gives the body no
    // cause to turn.
    _targetPos = Owner().Position() + Owner().Forward() * 25.0f;
}

void CharacterMover::SetMoveInputs(Vec2 moveInput, Vec3 targetPos, bool isSimpleRot) {
    _moveInput = moveInput;
    _targetPos = targetPos;
    _isSimpleRot = isSimpleRot;
    // A body without a brain, or with an alerted one, keeps the look point it was given. The zero
    // check guards the division below.
    if (!_brain || _brain->IsAlerted() || Time::Delta() == 0) return;

    // Someone out for a stroll looks where he is going.
    const Vec3 position = Owner().Position();
    // With no earlier position the velocity comes out as 0, so the given look point stands.
    const Vec3 velocity = Flat(position - _oldPos.value_or(position)) / Time::Delta();
    _oldPos = position;
    if (glm::length(velocity) > 0.5f) _targetPos = position + velocity + Axis::Up * EyeHeight;
}

void CharacterMover::OnFrame() {
    if (!_charContr || !_anim->IsEnabled()) return;
    const float bonus = static_cast<float>(Rules<EquipmentModule>().GetPlayerSpeedStat()) / 20;
    // The crouch share scales the bonus too: a WalkSpeed of 3 and a stat of 20 give (3 + 1) * 0.56
    // = 2.24. It follows the animator's eased value, so the slowdown begins only once that drops
    // below 0.
    const float speed =
        (_characterStats->MoveStats.WalkSpeed + bonus) * (_anim->GetFloat("Sneak") < 0 ? CrouchSpeedShare : 1);
    _charContr->Move(Owner().Rotation() * Vec3(_moveInput.x, 0, _moveInput.y) * speed * Time::Delta());
}

void CharacterMover::OnPosed() {
    if (!IsLive()) return;
    if (_charContr) _charContr->Move(Physics::Gravity * Time::Delta());

    const MoveStats& stats = _characterStats->MoveStats;
    const float dampTime = 1 / stats.AnimSens;
    _anim->SetFloat(_animatorParams.Vertical, _moveInput.y, dampTime);
    _anim->SetFloat(_animatorParams.Horizontal, _moveInput.x, dampTime);
    _anim->SetFloat(_animatorParams.State, _state, dampTime);
    Turn(stats);
    _anim->LookAt(_targetPos, stats.IKWeight * stats.IKBodyWeight, stats.IKWeight * stats.IKHeadWeight);
}

void CharacterMover::Turn(const MoveStats& stats) {
    const Vec3 toTarget = Flat(_targetPos - Owner().Position());
    // A look point straight above or below gives no heading to turn to.
    if (toTarget == Vec3(0)) return;
    Vec3 angles = Owner().Angles();
    const float rightward = DeltaAngle(angles.y, EulerAngles(LookRotation(toTarget)).y);
    _anim->SetFloat(_animatorParams.Rot, rightward > 0 ? 1 : -1, 1 / stats.AnimSens);

    const float step = stats.AnimSens * Time::Delta();
    const bool inPlace = !_isSimpleRot && _moveInput == Vec2(0);
    if (!inPlace) {
        // Closes a share of the angle: at 7 and a frame of 0.02 s, 14 of 100 degrees. The clamp
        // keeps a long frame from overshooting.
        angles.y += rightward * Clamp01(step);
        Owner().SetAngles(angles);
    } else if (std::abs(rightward) > stats.RotationLuft) {
        // A turn on the spot starts beyond RotationLuft but lasts until the angle is small, so it
        // does not flicker around one threshold.
        _isRotation = true;
    }
    if (!_isRotation) return;
    // Done once the angle in radians is within the step: 0.14, or about 8 degrees, in the example
    // above. Moving off lowers the animator's flag at once.
    _isRotation = Radians(std::abs(rightward)) > step;
    _anim->SetBool(_animatorParams.IsRot, inPlace && _isRotation);
}

} // namespace mt
