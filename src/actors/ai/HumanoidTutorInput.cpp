#include "actors/ai/HumanoidTutorInput.h"

#include "actors/rig/CharacterAttacker.h"
#include "actors/rig/CharacterMover.h"
#include "actors/rig/MoveStyleManager.h"
#include "actors/weapons/IDamageable.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/NavAgent.h"

namespace mt {
namespace {

constexpr float Speed = 2.5f;
constexpr float AttackDistance = 1.5f;
constexpr float Damage = 8;

} // namespace

class HumanoidTutorInput::MoveToPlayer : public FSMState<HumanoidTutorInput, States> {
public:
    States StateID() const override { return States::MoveToPlayer; }
    void Enter() override { Body().Require<MoveStyleManager>().SetMoveStyle(MoveStyle::Run); }
    void Exit() override { Body().Require<NavAgent>().CanMove = false; }

    void Execute() override {
        auto& agent = Body().Require<NavAgent>();
        agent.SetTarget(_entity->_player);
        const float left = glm::distance(Body().Position(), _entity->_player->Position()) - AttackDistance;
        const Vec3 stride = glm::inverse(Body().Rotation()) * agent.DesiredVelocity() * Clamp01(left);
        _entity->FacePlayer({stride.x, stride.z});
        if (left < 0) _entity->_fsm.ChangeState(States::AttackPlayer);
    }

    Node& Body() const { return _entity->Owner(); }
};

class HumanoidTutorInput::AttackPlayer : public FSMState<HumanoidTutorInput, States> {
public:
    States StateID() const override { return States::AttackPlayer; }

    void Execute() override {
        _entity->FacePlayer({});
        _entity->Owner().Require<CharacterAttacker>().SetAttackInputs(true);
    }
};

void HumanoidTutorInput::OnStart() {
    Owner().Require<Animator>().SetFloat("MoveSpeed", Speed);
    Owner().Require<NavAgent>().MaxSpeed = Speed;
    _fsm.RegisterState<MoveToPlayer>();
    _fsm.RegisterState<AttackPlayer>();
    _fsm.ChangeState(States::MoveToPlayer);
}

void HumanoidTutorInput::OnFrame() {
    if (!IsActive) return;
    if (!_player) _player = Scene::FindTagged("Player");
    if (_player) _fsm.Update();
}

void HumanoidTutorInput::FacePlayer(Vec2 moveInput) {
    Owner().Require<CharacterMover>().SetMoveInputs(moveInput, _player->Position() + Axis::Up * 1.5f);
}

void HumanoidTutorInput::MobAttackEvent() {
    if (!IsLive() || !_player) return;
    if (const auto target = _player->Get<IDamageable>()) target->Damage(Damage, Owner());
    Log::Info("TutorMob attack: {}", Damage);
    Audio::PlayAt("Hit_Universal", Owner().Position());
}

} // namespace mt
