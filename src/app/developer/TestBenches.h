#pragma once

#include <optional>
#include <span>

#include "core/helpers/FiniteStateMachine.h"
#include "engine/scene/Scene.h"

namespace mt {

// Benches for trying out one facility at a time in a developer scene. Nothing in play refers to them.

/// The space bar opens a message dialog, whose next button opens a second one. Each step is logged.
class DialogTester : public Component {
private:
    void OnFrame() override;
};

/// Holding the space bar leaves `Idle` for `SomeBehaviour`; letting it go comes back. Each hook is logged.
class TestStateController : public Component {
public:
    enum class States : int32_t { Idle = 0, SomeBehaviour = 1 };
    using Machine = FiniteStateMachine<TestStateController, States>;

    void ChangeState(States newState) { FSM->ChangeState(newState); }

    /// Made at start.
    std::optional<Machine> FSM;

private:
    void OnStart() override;
    void OnFrame() override { FSM->Update(); }
};

class TestInitState : public FSMState<TestStateController, TestStateController::States> {
public:
    TestStateController::States StateID() const override { return TestStateController::States::Idle; }
    void Enter() override;
    void Execute() override;
    void Exit() override;

    TestStateController::States nextState = TestStateController::States::SomeBehaviour;
};

class TestBehaviourState : public FSMState<TestStateController, TestStateController::States> {
public:
    TestStateController::States StateID() const override { return TestStateController::States::SomeBehaviour; }
    void Enter() override;
    void Execute() override;
    void Exit() override;

    TestStateController::States nextState = TestStateController::States::Idle;
};

/// Logs what the on-screen button "Test" does, and the look axes.
class TestButton : public Component {
private:
    void OnFrame() override;
};

/// Operations for the controls of a test scene.
class UITest : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(Name)); }
    void Expose(Operations& operations) override {
        operations.Add("ChangeValue", &UITest::ChangeValue);
        operations.Add("LoadLevel", &UITest::LoadLevel);
    }

    /// Shows the name and the value on the label of this node.
    void ChangeValue(float value);
    /// Goes to the scene of this number in `SceneList`.
    void LoadLevel(int levelIndex);
    /// The numbered scenes, as the build settings list them.
    static std::vector<std::string> SceneList();

    std::string Name;
};

/// Stands at the point of its curve for `_time`.
class BezierTest : public Component {
public:
    void Declare(Fields& fields) override;

    /// De Casteljau's construction: neighbours are blended until one point is left. Throws when there are none.
    static Vec3 GetPoint(std::vector<Vec3> points, float time);

private:
    void OnFrame() override { Owner().SetPosition(GetPoint(_points, _time)); }

    std::vector<Vec3> _points;
    float _time = 0;
};

/// Stands at the point of the cubic curve through its four nodes for `speed`.
class ShipMoverTest : public Component {
public:
    void Declare(Fields& fields) override;

    static Vec3 GetBezQuadPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
        return BezierTest::GetPoint({p0, p1, p2, p3}, t);
    }

    Ref<Node> tP0, tP1, tP2, tP3;
    /// Where on the curve, from 0 to 1.
    float speed = 0.5f;

private:
    void OnFrame() override;
};

} // namespace mt
