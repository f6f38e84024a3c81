/*
 * Runs the tutorial as a state machine whose steps reach the HUD, gestures, markers and borders
 * through this component. At the start it registers the steps and enters the saved one; from then
 * on ChangeStep is the way forward, and every frame updates the step and then the hand.
 */
#include "tutorial/TutorialManager.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "services/SceneNames.h"
#include "services/analytics/AnalManager.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/steps/Steps.h"

namespace mt {

void TutorialManager::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_tutButtonsManager));
    fields.Required(MT_FIELD(_tutGestureManager));
    fields.Required(MT_FIELD(_tutTargetManager));
    fields.Required(MT_FIELD(_tutBorderManager));
}

void TutorialManager::OnStart() {
    if (!HasGame() || Rules<TutorialModule>().IsTutorialCompleted() || SceneNames::CurrentScene() != "HomeLocation")
        return Destroy();
    RegisterFirstSteps(*this);
    RegisterScreenSteps(*this);
    RegisterHarvestSteps(*this);
    RegisterPirateSteps(*this);
    RegisterBuildingSteps(*this);
    // Needs every step registered. Going through ChangeStep also raises the borders for a resumed
    // game.
    ChangeStep(Rules<TutorialModule>().GetStep());
}

void TutorialManager::OnFrame() {
    FSM.Update();
    // After the step, so that the hand follows a hole that the step has just opened or moved.
    _tutGestureManager.PointAtHole();
}

// The HUD outlasts the scene, and must not be left as a step had it.
void TutorialManager::OnDestroy() {
    FSM.ChangeState(nullptr);
    // It hangs on the shared canvas and would not go with this node.
    if (_tutMessageManager) _tutMessageManager->Owner().Destroy();
}

TutorialMessage& TutorialManager::GetTutMessageManager() {
    if (!_tutMessageManager)
        _tutMessageManager =
            Instantiate<TutorialMessage>("Singletones/TutorialMessage", Ref(SimpleUI::GetCanvas().Owner()));
    return *_tutMessageManager;
}

void TutorialManager::ChangeStep(TutorialStep newState) {
    AnalManager::TutorialSteps(newState);
    // Stored before the state is entered: should entering a step call ChangeStep again, the newer
    // step stays the stored one instead of being overwritten.
    Rules<TutorialModule>().SetStep(newState);
    _tutBorderManager->SetupBorders(newState);
    FSM.ChangeState(newState);
}

} // namespace mt
