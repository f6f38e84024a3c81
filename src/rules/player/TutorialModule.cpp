/*
 * Keeps the tutorial's step and counters in the saved state; a new step is stored before its event
 * is pushed.
 */
#include "rules/player/TutorialModule.h"

#include "engine/base/Names.h"

namespace mt {

std::string NameOf(TutorialStep step) {
    // The explicit template argument picks the general template; a plain `NameOf(step)` would call
    // this overload again without end.
    return step == TutorialStep::EyeControl ? "Eye\u0421ontrol" : NameOf<TutorialStep>(step);
}

void TutorialModule::SetStep(TutorialStep step) {
    State.CurrentStep = step;
    PushEvent(SetStepEvent{step});
}

// A step that has never been counted reads as 0, and asking adds no entry to the saved map.
int TutorialModule::GetTutorialStepCounter(TutorialStep step) const {
    const int16_t* counter = Find(State.ExtentedStepData, step);
    return counter ? *counter : 0;
}

} // namespace mt
