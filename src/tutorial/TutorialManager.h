#pragma once

#include "core/helpers/FiniteStateMachine.h"
#include "tutorial/BorderManager.h"
#include "tutorial/GestureManager.h"
#include "tutorial/TargetManager.h"
#include "tutorial/TutorialButtonsManager.h"

namespace mt {

class TutorialMessage;

/// Leads a new player through the home island, from the step that the save names. It removes itself when there is
/// nothing more to teach.
class TutorialManager : public Component {
public:
    void Declare(Fields& fields) override;

    /// Reports and stores the step, and has entered it when it returns.
    void ChangeStep(TutorialStep newState);

    TutorialButtonsManager& GetButtonsManager() { return _tutButtonsManager; }
    GestureManager& GetGestureManager() { return _tutGestureManager; }
    TargetManager& GetTargetManager() { return _tutTargetManager; }
    BorderManager& GetBorderManager() { return *_tutBorderManager; }
    /// Made when first asked for.
    TutorialMessage& GetTutMessageManager();

    FiniteStateMachine<TutorialManager, TutorialStep> FSM{*this};

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// After the touch controls, and before all else that reads them.
    int StepOrder() const override { return -10; }

    TutorialButtonsManager _tutButtonsManager;
    GestureManager _tutGestureManager;
    TargetManager _tutTargetManager;
    Ref<BorderManager> _tutBorderManager;
    Ref<TutorialMessage> _tutMessageManager;
};

} // namespace mt
