/*
 * Small components that exercise dialogs, the state machine, on-screen input, scene loading and
 * Bezier curves, mostly reporting through the log. The state bench builds its machine at start and
 * updates it each frame, and its two states hand over to each other through `ChangeState`. Both
 * curve benches end in `BezierTest::GetPoint` and place their node anew every frame.
 */
#include "app/developer/TestBenches.h"

#include "actors/input/CustomAxis.h"
#include "actors/input/CustomButton.h"
#include "app/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "kit/dialogs/Dialog.h"
#include "services/BuildSettings.h"

namespace mt {
namespace {

using States = TestStateController::States;

void ShowSecondDialog() {
    Dialog::Show("TestTitle_2", "TestText_2", nullptr,
                 {.onShow = [] { Log::Info("Show_2"); },
                  .onClick = [] { Log::Info("Click_2"); },
                  .onClose = [] { Log::Info("Close_2"); }});
}

} // namespace

void DialogTester::OnFrame() {
    if (!Input::WentUp(Key::Space)) return;
    Dialog::Show("TestTitle_1", "TestText_1", nullptr,
                 {.onShow = [] { Log::Info("Show_1"); },
                  .onClick =
                      [] {
                          Log::Info("Click_1");
                          // The second dialog is asked for inside the first one's click callback,
                          // so this also tries opening a dialog from another one's handler.
                          ShowSecondDialog();
                      },
                  .onClose = [] { Log::Info("Close_1"); }});
}

void TestStateController::OnStart() {
    // The machine has to exist before states are registered, and both states have to be registered
    // before the first change. `OnFrame` and `ChangeState` dereference it without a check.
    FSM.emplace(*this);
    FSM->RegisterState<TestInitState>();
    FSM->RegisterState<TestBehaviourState>();
    ChangeState(States::Idle);
}

void TestInitState::Enter() { Log::Info("idle started"); }

void TestInitState::Execute() {
    // Tests for the key being held, not for the moment it goes down. The line below is still
    // logged in the frame that asks for the change.
    if (Input::IsHeld(Key::Space)) _entity->ChangeState(nextState);
    Log::Info(" idle executed");
}

void TestInitState::Exit() { Log::Info("idle ended"); }

void TestBehaviourState::Enter() { Log::Info("beh started"); }

void TestBehaviourState::Execute() {
    Log::Info("beh executed");
    if (Input::WentUp(Key::Space)) _entity->ChangeState(nextState);
}

void TestBehaviourState::Exit() { Log::Info("beh ended"); }

void TestButton::OnFrame() {
    const CustomButton& button = CustomButton::Named("Test");
    if (button.GetButtonDown()) Log::Info("{} was down", Owner().Name());
    if (button.GetButton()) Log::Info("{} was pressed", Owner().Name());
    if (button.GetButtonUp()) Log::Info("{} was uped", Owner().Name());
    // Written every frame, whether or not the button is touched.
    Log::Info("Mouse X - {:g}___Mouse Y - {:g}", CustomAxis::ValueOf("Mouse X"), CustomAxis::ValueOf("Mouse Y"));
}

void UITest::ChangeValue(float value) { Owner().Require<Label>().SetText(fmt::format("{} {:g}", Name, value)); }

void UITest::LoadLevel(int levelIndex) {
    const std::vector<std::string> scenes = SceneList();
    // With three scenes, 0 to 2 pass. `ssize` is signed, so the comparison with the `int` index is
    // signed as well.
    if (levelIndex < 0 || levelIndex >= std::ssize(scenes))
        throw Error("there is no scene number {} of {}", levelIndex, scenes.size());
    SceneLoader::Load(scenes[levelIndex]);
}

std::vector<std::string> UITest::SceneList() { return BuildSettings::Get().scenes; }

void BezierTest::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_points));
    // Refuses an empty curve when the fields are read, which `GetPoint` would otherwise throw on
    // in every frame.
    fields.Check(!_points.empty(), "_points", "needs a point at least");
    fields.Optional(MT_FIELD(_time));
}

// The points are taken by value because the blending overwrites them. With 0, 10 and 20 on one
// axis and a time of 0.5, the first round gives 5 and 15, the second 10.
Vec3 BezierTest::GetPoint(std::vector<Vec3> points, float time) {
    // Must precede the loop: `size() - 1` on an empty vector would wrap round to a huge count.
    if (points.empty()) throw Error("a curve needs a point at least");
    for (size_t left = points.size() - 1; left > 0; --left)
        for (size_t i = 0; i < left; ++i) points[i] = Lerp(points[i], points[i + 1], time);
    return points.front();
}

void ShipMoverTest::Declare(Fields& fields) {
    fields.Required(MT_FIELD(tP0));
    fields.Required(MT_FIELD(tP1));
    fields.Required(MT_FIELD(tP2));
    fields.Required(MT_FIELD(tP3));
    fields.Optional(MT_FIELD(speed));
}

void ShipMoverTest::OnFrame() {
    Owner().SetPosition(GetBezQuadPoint(tP0->Position(), tP1->Position(), tP2->Position(), tP3->Position(), speed));
}

} // namespace mt
