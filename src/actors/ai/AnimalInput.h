#pragma once

#include "actors/ai/CreatureBrain.h"
#include "core/helpers/FiniteStateMachine.h"

namespace mt {

/// An animal waits and wanders by turns until it is alerted. What it does then is up to its kind.
class AnimalInput : public CreatureBrain {
public:
    enum class States { Wait, Walk, Alerted, Dead };

    void Declare(Fields& fields) override;

    void SetDamage() override;
    void SetDeadState() override;

protected:
    using State = FSMState<AnimalInput, States>;

    /// Registers the states that all kinds have, and enters one.
    void BeginIn(States first);
    virtual bool Notices(const Sight& sight) const { return _alerted || FindEnemy(sight); }
    virtual Vec3 WanderCentre() const { return Owner().Position(); }
    /// What the legs keep time with on a walk.
    virtual Vec3 WalkVelocity() const = 0;
    /// "Vert" is 0.5 for a walk and 1 for a run.
    void SetGait(Vec3 velocity, float most);

    FiniteStateMachine<AnimalInput, States> _fsm{*this};

private:
    struct WaitState : State {
        States StateID() const override { return States::Wait; }
        void Declare(Fields& fields);
        void Enter() override;
        void Execute() override;
        void Exit() override { _entity->_agent->CanMove = true; }

        Sight _sight{3, 10, 60};
        float _stopSpeed = 7;
        float _waitingTime = 20;
        double _timer = 0;
    };

    struct WalkState : State {
        States StateID() const override { return States::Walk; }
        void Declare(Fields& fields);
        void Enter() override;
        void Execute() override;

        Sight _sight{3, 10, 60};
        float _walkRadius = 5;
        float _stoppingDistance = 1;
        float _maxWaitingTime = 1;
        /// Below this speed it counts as stuck.
        float _jammingMagnitude = 1;
        Vec3 _navPoint;
        JamWatch _jam;
    };

    /// The body's fall and its colliders are the die controller's.
    struct DeadState : State {
        States StateID() const override { return States::Dead; }
        void Enter() override { _entity->_alerted = false; }
    };

    void Think() override { _fsm.Update(); }

    // As the template set them; the machine runs copies.
    WaitState _waitState;
    WalkState _walkState;
};

/// A harmless animal: it bolts to some random place, and calms down there.
class SafetyInput : public AnimalInput {
public:
    void Declare(Fields& fields) override;

    bool IsAgressive() const override { return false; }

private:
    struct FleeState : State {
        States StateID() const override { return States::Alerted; }
        void Declare(Fields& fields);
        void Enter() override;
        void Execute() override;

        float _runRadius = 50;
        float _stoppingDistance = 1;
        float _maxWaitingTime = 1;
        Vec3 _navPoint;
        JamWatch _jam;
    };

    void Begin() override;
    bool Notices(const Sight& sight) const override { return _fearless ? _alerted : AnimalInput::Notices(sight); }
    Vec3 WalkVelocity() const override { return _agent->Velocity(); }

    /// It still hears and feels, but does not mind the sight of the player.
    bool _fearless = false;
    FleeState _fleeState;
};

/// A dangerous animal: once it has noticed the player, it hunts him for the rest of its life.
class UnSafetyInput : public AnimalInput {
public:
    UnSafetyInput() { _waterHeight = 12.25f; }

    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    /// The moment of the bite. It lands however far the player has got since the lunge began.
    void SendEvent();

private:
    struct AttackState : State {
        States StateID() const override { return States::Alerted; }
        void Declare(Fields& fields);
        void Enter() override;
        void Execute() override;

        float _attackDistance = 4;
        float _stoppingDistance = 3;
    };

    void Begin() override;
    Vec3 WanderCentre() const override { return _patrolNearSpawn ? _startPosition : Owner().Position(); }
    Vec3 WalkVelocity() const override { return _agent->DesiredVelocity(); }

    /// Of an animal that has no design record.
    float _damage = 1;
    bool _patrolNearSpawn = false;
    AttackState _attackState;
    Vec3 _startPosition;
};

} // namespace mt
