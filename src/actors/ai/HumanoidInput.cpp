/*
 * Drives a humanoid enemy through its mover and attacker. Calm, it alternates between idling and
 * walking to random points; an alarm or the sight of the player sends it to Attack, whose Execute
 * has no way back. That state only feeds the attack input: the damage itself is dealt by
 * MobAttackEvent, which is exposed by name. Far from the player and not alerted, the whole
 * creature sleeps.
 */
#include "actors/ai/HumanoidInput.h"

#include "actors/audio/IslandObjectSoundController.h"
#include "actors/creatures/Creature.h"
#include "actors/rig/CharacterAttacker.h"
#include "actors/rig/CharacterMover.h"
#include "actors/weapons/IDamageable.h"
#include "engine/audio/Audio.h"

namespace mt {
namespace {

/// Of a body that has no design record.
constexpr float DefaultDamage = 8;

} // namespace

void HumanoidInput::Declare(Fields& fields) {
    CreatureBrain::Declare(fields);
    fields.Optional(MT_FIELD(_activateDistance));
    fields.Optional(MT_FIELD(_patrolNearSpawn));
    // The template's field fills the alarm flag itself, so such an enemy is awake at any distance
    // and goes from Idle to Attack on its first turn.
    fields.Optional("_isAgressive", _alerted);
    fields.Optional(MT_FIELD(_idleState));
    fields.Optional(MT_FIELD(_waitState));
    fields.Optional(MT_FIELD(_attackState));
}

void HumanoidInput::Expose(Operations& operations) {
    CreatureBrain::Expose(operations);
    operations.Add("MobAttackEvent", &HumanoidInput::MobAttackEvent);
}

void HumanoidInput::Begin() {
    _charMover = Owner().Require<CharacterMover>();
    _charAttacker = Owner().Require<CharacterAttacker>();
    _post = Owner().Position();
    // Keeps only the heading, so that a tilted placement stands upright: (10, 90, 5) becomes (0,
    // 90, 0).
    Owner().SetAngles({0, Owner().Angles().y, 0});
    _fsm.RegisterState<IdleState>(_idleState);
    _fsm.RegisterState<WaitState>(_waitState);
    _fsm.RegisterState<AttackState>(_attackState);
    _fsm.RegisterState<DeadState>();
    _fsm.ChangeState(States::Idle);
}

// Asleep, it has its animator off and its speed at 0, and OnFrame skips Think. Nothing needs
// restoring on waking, as OnFrame sets the speed anew. The idle timer compares clock times and so
// runs on during sleep.
bool HumanoidInput::Wake() {
    const bool awake = _alerted || DistanceTo(_player->Position()) < _activateDistance;
    _anim->SetEnabled(awake);
    if (!awake) _agent->MaxSpeed = 0;
    return awake;
}

void HumanoidInput::SetDamage() {
    Alert();
    // A hit may come before OnStart has fetched the animator.
    if (_anim) _anim->SetTrigger("Impact");
}

void HumanoidInput::SetDeadState() {
    if (_fsm.GetCurrentState()) _fsm.ChangeState(States::Dead);
}

void HumanoidInput::MobAttackEvent() {
    // The event may arrive when the creature has died or left the attack, and must not strike
    // then. Distance is logged but not tested.
    if (!IsLive() || !IsIn(States::Attack) || !_player) return;
    const auto target = _player->Get<IDamageable>();
    if (!target) return;
    const auto creature = Owner().Get<Creature>();
    const float damage = creature ? creature->DamageOfMob : DefaultDamage;
    Log::Info("Mob attack: {} strikes for {} from {:.1f} m", Owner().Name(), damage, DistanceTo(_player->Position()));
    target->Damage(damage, Owner());
    Audio::PlayAt("Hit_Universal", Owner().Position());
    // The striker's own voice, not the victim's: a pirate grunts as his blow lands.
    PlaySoundOf(Owner(), SoundType::Hited);
}

void HumanoidInput::SetMoveStyle(MoveStyle style) { Owner().Require<MoveStyleManager>().SetMoveStyle(style); }

// Feeds the mover the agent's actual motion, seen from the body: x sideways, z forward. The look
// point moves from its present place by a share per frame, a tenth at a rotation speed of 5 and
// 0.02 s, so it does not jump when the state changes.
void HumanoidInput::Steer(Vec3 lookAt) {
    const Vec3 stride = ToLocalDirection(_agent->Velocity());
    _charMover->SetMoveInputs({stride.x, stride.z},
                              Lerp(_charMover->GetTargetPos(), lookAt, Time::Delta() * _agent->RotationSpeed));
}

void HumanoidInput::IdleState::Declare(Fields& fields) {
    _sight.Declare(fields);
    fields.Optional(MT_FIELD(_lookAtOffset));
    fields.Optional(MT_FIELD(_waitingTime));
    fields.Optional(MT_FIELD(_moveStyle));
}

void HumanoidInput::IdleState::Enter() {
    _entity->SetMoveStyle(_moveStyle);
    // Unlike an animal's wait, idling does not hold the agent; it merely sets no new destination.
    _entity->_agent->CanMove = true;
    _timer = Time::Now();
}

void HumanoidInput::IdleState::Execute() {
    HumanoidInput& brain = *_entity;
    // A point straight ahead keeps the body's heading. The offset is added unrotated, so it lies
    // along the world's axes.
    brain.Steer(brain.Owner().Position() + brain.Owner().Forward() * 10.0f + _lookAtOffset);
    if (brain._alerted || brain.FindEnemy(_sight))
        brain._fsm.ChangeState(States::Attack);
    else if (Time::Now() - _timer > _waitingTime)
        brain._fsm.ChangeState(States::Walk);
}

void HumanoidInput::WaitState::Declare(Fields& fields) {
    _sight.Declare(fields);
    fields.Optional(MT_FIELD(_lookAtOffset));
    fields.Optional(MT_FIELD(_walkRadius));
    fields.Optional(MT_FIELD(_stoppingDistance));
    fields.Optional(MT_FIELD(_maxWaitingTime));
    fields.Optional(MT_FIELD(_moveStyle));
}

void HumanoidInput::WaitState::Enter() {
    HumanoidInput& brain = *_entity;
    const auto point = brain.GetRandomNavPoint(brain.WanderCentre(), _walkRadius);
    // Leaves before the move style or destination is touched. Idle then starts its waiting time
    // afresh.
    if (!point) return brain._fsm.ChangeState(States::Idle);
    _navPoint = *point;
    _jam.Reset();
    brain.SetMoveStyle(_moveStyle);
    brain._agent->SetDestination(_navPoint);
    brain._agent->CanMove = true;
}

void HumanoidInput::WaitState::Execute() {
    HumanoidInput& brain = *_entity;
    // Counted before the branches, in each frame: a wish to move slower than 1 must last longer
    // than _maxWaitingTime without a break, and one faster frame sets it back to 0.
    const bool jammed = _jam.Step(glm::length(brain._agent->DesiredVelocity()) < 1) > _maxWaitingTime;
    brain.Steer(_navPoint + _lookAtOffset);
    if (brain._alerted || brain.FindEnemy(_sight))
        brain._fsm.ChangeState(States::Attack);
    else if (jammed || brain.DistanceTo(_navPoint) < _stoppingDistance)
        brain._fsm.ChangeState(States::Idle);
}

void HumanoidInput::AttackState::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_stoppingDistance));
    fields.Optional(MT_FIELD(_attackDistance));
    fields.Optional(MT_FIELD(_moveStyle));
}

void HumanoidInput::AttackState::Enter() {
    // Besides the running speed, the flag keeps Wake true, so the hunter does not fall asleep when
    // the player gets far away.
    _entity->Alert();
    _entity->SetMoveStyle(_moveStyle);
    _entity->_agent->SetTarget(_entity->_player);
}

void HumanoidInput::AttackState::Execute() {
    HumanoidInput& brain = *_entity;
    const Node& player = *brain._player;
    const float distance = brain.DistanceTo(player.Position());
    const auto target = player.Get<IDamageable>();
    // Standing still and striking are judged separately, each by its own distance, so it can
    // strike while still walking up.
    brain._agent->CanMove = distance > _stoppingDistance;
    // Looks at a point 1.5 above the player's position, along his own up direction.
    brain.Steer(player.Position() + player.Up() * 1.5f);
    brain._charAttacker->SetAttackInputs(distance < _attackDistance && target && target->CanBeDamaged());
}

void HumanoidInput::AttackState::Exit() {
    // Execute no longer renews the input once the state is left, so the last one would stand and
    // the attack go on.
    _entity->_charAttacker->SetAttackInputs(false);
    _entity->_anim->SetBool("isAttack", false);
}

} // namespace mt
