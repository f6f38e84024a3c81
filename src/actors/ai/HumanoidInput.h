#pragma once

#include "actors/ai/CreatureBrain.h"
#include "actors/rig/MoveStyleManager.h"
#include "core/helpers/FiniteStateMachine.h"

namespace mt {

class CharacterAttacker;
class CharacterMover;

/// A pirate's brain. He idles and strolls until he has seen, heard or felt the player, and then never gives up.
class HumanoidInput : public CreatureBrain {
public:
    enum class States { Idle, Walk, Attack, Dead };

    HumanoidInput() { _waterHeight = 0; }

    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    void SetDamage() override;
    void SetDeadState() override;
    /// The moment of the blow. It lands however far the player has got since the swing began.
    void MobAttackEvent();

private:
    using State = FSMState<HumanoidInput, States>;

    struct IdleState : State {
        States StateID() const override { return States::Idle; }
        void Declare(Fields& fields);
        void Enter() override;
        void Execute() override;

        Sight _sight{0.5f, 12, 45};
        Vec3 _lookAtOffset{0, 1, 0};
        float _waitingTime = 20;
        MoveStyle _moveStyle = MoveStyle::Walk;
        double _timer = 0;
    };

    struct WaitState : State {
        States StateID() const override { return States::Walk; }
        void Declare(Fields& fields);
        void Enter() override;
        void Execute() override;

        Sight _sight{0.5f, 12, 60};
        Vec3 _lookAtOffset{0, 1, 0};
        float _walkRadius = 25;
        float _stoppingDistance = 2;
        float _maxWaitingTime = 1;
        MoveStyle _moveStyle = MoveStyle::Walk;
        Vec3 _navPoint;
        JamWatch _jam;
    };

    struct AttackState : State {
        States StateID() const override { return States::Attack; }
        void Declare(Fields& fields);
        void Enter() override;
        void Execute() override;
        void Exit() override;

        float _stoppingDistance = 2;
        float _attackDistance = 2.5f;
        MoveStyle _moveStyle = MoveStyle::Run;
    };

    struct DeadState : State {
        States StateID() const override { return States::Dead; }
    };

    void Begin() override;
    bool Wake() override;
    void Think() override { _fsm.Update(); }
    bool IsIn(States state) const { return _fsm.GetCurrentState() && _fsm.GetCurrentState()->StateID() == state; }
    Vec3 WanderCentre() const { return _patrolNearSpawn ? _post : Owner().Position(); }
    void SetMoveStyle(MoveStyle style);
    /// Strides as the body is moving, and turns the look a little toward a point.
    void Steer(Vec3 lookAt);

    /// A calm pirate sleeps when the player is this far off.
    float _activateDistance = 50;
    /// Strolls about the place where he first stood, rather than on from wherever his last stroll ended: a camp's
    /// guards stay at their posts instead of drifting together, or down to the landing.
    bool _patrolNearSpawn = false;
    Vec3 _post;
    // As the template set them; the machine runs copies.
    IdleState _idleState;
    WaitState _waitState;
    AttackState _attackState;

    FiniteStateMachine<HumanoidInput, States> _fsm{*this};
    Ref<CharacterMover> _charMover;
    Ref<CharacterAttacker> _charAttacker;
};

} // namespace mt
