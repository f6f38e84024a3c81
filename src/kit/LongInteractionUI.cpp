/*
 * Fills a circle over time in a routine, one step a frame, and then runs the caller's action.
 */
#include "kit/LongInteractionUI.h"

#include "engine/ui/Image.h"

namespace mt {

void LongInteractionUI::Declare(Fields& fields) { fields.Required(MT_FIELD(_circleImage)); }

void LongInteractionUI::StartInteraction(const Tracked* owner, std::function<void()> endAction,
                                         float interactionTimer) {
    // Drops a fill that is still running, so two never drive the circle together.
    StopRoutines();
    Owner().SetActive(true);
    Start(Fill(owner, std::move(endAction), interactionTimer));
}

Routine LongInteractionUI::Fill(Ref<const Tracked> owner, std::function<void()> endAction, float duration) {
    float time = 0;
    do {
        _circleImage->fillAmount = Clamp01(time / duration);
        co_await NextFrame();
        time += Time::Delta();
    } while (owner && time < duration);
    StopInteraction();
    // The loop also ends when the owner is gone, so it is checked again here.
    if (owner) endAction();
}

} // namespace mt
