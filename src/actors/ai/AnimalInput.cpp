/*
 * Runs animals as state machines on top of CreatureBrain. Both kinds share waiting, walking and
 * death, and each registers its own state for Alerted before BeginIn enters the first one. Damage
 * and noise raise _alerted; the calm states learn of it through Notices and switch to Alerted,
 * where the animal flees or hunts. Entering a calm state clears the flag, which also brings the
 * speed back to a walk.
 */
#include "actors/ai/AnimalInput.h"

#include "actors/creatures/Creature.h"
#include "actors/weapons/IDamageable.h"

namespace mt {

void AnimalInput::Declare(Fields& fields) {
    CreatureBrain::Declare(fields);
    fields.Optional(MT_FIELD(_waitState));
    fields.Optional(MT_FIELD(_walkState));
}

// All are registered before one is entered, because WalkState::Enter may itself switch to Wait at
// once.
void AnimalInput::BeginIn(States first) {
    _fsm.RegisterState<WaitState>(_waitState);
    _fsm.RegisterState<WalkState>(_walkState);
    _fsm.RegisterState<DeadState>();
    _fsm.ChangeState(first);
}

void AnimalInput::SetDamage() {
    Alert();
    // The animator is only fetched in OnStart, and a hit may come before that.
    if (_anim) _anim->SetTrigger("IsHit");
}

void AnimalInput::SetDeadState() {
    // Before Begin the machine has no states, so there is none to change to.
    if (_fsm.GetCurrentState()) _fsm.ChangeState(States::Dead);
}

void AnimalInput::SetGait(Vec3 velocity, float most) {
    // Only the forward part of the motion counts: at most 0.5, a forward speed of 3 gives 0.5, a
    // sideways one gives 0, and 0.3 stays 0.3.
    _anim->SetFloat("Vert", std::clamp(ToLocalDirection(velocity).z, -most, most));
}

void AnimalInput::WaitState::Declare(Fields& fields) {
    _sight.Declare(fields);
    fields.Optional(MT_FIELD(_stopSpeed));
    fields.Optional(MT_FIELD(_waitingTime));
}

void AnimalInput::WaitState::Enter() {
    _timer = Time::Now();
    _entity->_agent->CanMove = false;
    // Left standing, the flag would make Notices true on the next turn and end the rest at once.
    _entity->_alerted = false;
}

void AnimalInput::WaitState::Execute() {
    // At the default of 7 the last argument is about 0.14. _stopSpeed divides, so it must not be
    // 0.
    _entity->_anim->SetFloat("Vert", 0, 1 / _stopSpeed);
    if (_entity->Notices(_sight))
        _entity->_fsm.ChangeState(States::Alerted);
    else if (Time::Now() - _timer > _waitingTime)
        _entity->_fsm.ChangeState(States::Walk);
}

void AnimalInput::WalkState::Declare(Fields& fields) {
    _sight.Declare(fields);
    fields.Optional(MT_FIELD(_walkRadius));
    fields.Optional(MT_FIELD(_stoppingDistance));
    fields.Optional(MT_FIELD(_maxWaitingTime));
    fields.Optional(MT_FIELD(_jammingMagnitude));
}

void AnimalInput::WalkState::Enter() {
    const auto point = _entity->GetRandomNavPoint(_entity->WanderCentre(), _walkRadius);
    // A failed draw costs a whole new wait, rather than a new try in each frame.
    if (!point) return _entity->_fsm.ChangeState(States::Wait);
    _navPoint = *point;
    _jam.Reset();
    _entity->_agent->SetDestination(_navPoint);
    _entity->_alerted = false;
}

void AnimalInput::WalkState::Execute() {
    AnimalInput& brain = *_entity;
    const Vec3 velocity = brain.WalkVelocity();
    // Stepped in every frame, before any branch, so that the count stays unbroken. By default the
    // animal must be slower than 1 for more than a second, which leaves it time to get going.
    const bool jammed = _jam.Step(glm::length(velocity) < _jammingMagnitude) > _maxWaitingTime;
    brain.SetGait(velocity, 0.5f);
    if (brain.Notices(_sight))
        brain._fsm.ChangeState(States::Alerted);
    else if (jammed || brain.DistanceTo(_navPoint) < _stoppingDistance)
        brain._fsm.ChangeState(States::Wait);
}

void SafetyInput::Declare(Fields& fields) {
    AnimalInput::Declare(fields);
    fields.Optional(MT_FIELD(_fearless));
    fields.Optional(MT_FIELD(_fleeState));
}

void SafetyInput::Begin() {
    _fsm.RegisterState<FleeState>(_fleeState);
    BeginIn(States::Wait);
}

void SafetyInput::FleeState::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_runRadius));
    fields.Optional(MT_FIELD(_stoppingDistance));
    fields.Optional(MT_FIELD(_maxWaitingTime));
}

void SafetyInput::FleeState::Enter() {
    auto& brain = static_cast<SafetyInput&>(*_entity);
    const Vec3 here = brain.Owner().Position();
    // Without a usable place it flees to where it stands; the distance is then 0, and the next
    // Execute calms it down.
    _navPoint = brain.GetRandomNavPoint(here, _runRadius).value_or(here);
    _jam.Reset();
    brain._agent->SetDestination(_navPoint);
    // Sight alone leads here without raising the flag, and the running speed depends on it.
    brain.Alert();
}

void SafetyInput::FleeState::Execute() {
    auto& brain = static_cast<SafetyInput&>(*_entity);
    const Vec3 velocity = brain._agent->DesiredVelocity();
    brain.SetGait(velocity, 1);
    // Only arrival or a jam ends the flight; where the player is plays no part.
    if (_jam.Step(glm::length(velocity) < 1) > _maxWaitingTime || brain.DistanceTo(_navPoint) < _stoppingDistance)
        brain._fsm.ChangeState(States::Wait);
}

void UnSafetyInput::Declare(Fields& fields) {
    AnimalInput::Declare(fields);
    fields.Optional(MT_FIELD(_damage));
    fields.Optional(MT_FIELD(_patrolNearSpawn));
    fields.Optional(MT_FIELD(_attackState));
}

void UnSafetyInput::Expose(Operations& operations) {
    AnimalInput::Expose(operations);
    operations.Add("SendEvent", &UnSafetyInput::SendEvent);
}

void UnSafetyInput::Begin() {
    // Must come before BeginIn: entering Walk asks for the wander centre at once, which may be
    // this position.
    _startPosition = Owner().Position();
    _fsm.RegisterState<AttackState>(_attackState);
    BeginIn(States::Walk);
}

// Reached by name through Expose, so it checks for itself that the animal lives and has a player.
// The creature's own damage takes precedence over _damage.
void UnSafetyInput::SendEvent() {
    if (!IsLive() || !_player) return;
    const auto creature = Owner().Get<Creature>();
    if (const auto target = _player->GetInChildren<IDamageable>())
        target->Damage(creature ? creature->DamageOfMob : _damage, Owner());
}

void UnSafetyInput::AttackState::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_attackDistance));
    fields.Optional(MT_FIELD(_stoppingDistance));
}

void UnSafetyInput::AttackState::Enter() {
    auto& brain = static_cast<UnSafetyInput&>(*_entity);
    brain.Alert();
    // Set only once; from here on Execute merely lets the agent move or holds it.
    brain._agent->SetTarget(brain._player);
}

void UnSafetyInput::AttackState::Execute() {
    auto& brain = static_cast<UnSafetyInput&>(*_entity);
    NavAgent& agent = *brain._agent;
    const Vec3 toPlayer = brain._player->Position() - brain.Owner().Position();
    const auto target = brain._player->GetInChildren<IDamageable>();
    brain.SetGait(agent.DesiredVelocity(), 1);
    brain._anim->SetBool("isAttack", glm::length(toPlayer) <= _attackDistance && target && target->CanBeDamaged());
    // By default it bites within 4 and halts within 3, so at 3.5 it does both, biting while it
    // still closes in.
    agent.CanMove = glm::length(toPlayer) > _stoppingDistance;
    // A player straight above or below leaves no flat direction to turn to.
    if (agent.CanMove || Flat(toPlayer) == Vec3(0)) return;

    Vec3 angles = brain.Owner().Angles();
    // Turns by a share of the remaining angle: at a rotation speed of 5 and a frame of 0.02 s, a
    // tenth of it.
    angles.y = LerpAngle(angles.y, EulerAngles(LookRotation(Flat(toPlayer))).y, Time::Delta() * agent.RotationSpeed);
    brain.Owner().SetAngles(angles);
}

} // namespace mt
