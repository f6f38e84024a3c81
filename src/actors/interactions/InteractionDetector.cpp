/*
 * Casts a ray from the camera each late frame, selects the interaction it meets and runs it when
 * the mode's button fires. All changes of the selection go through Select, which reports the loss
 * of the old one before the catch of the new one. A running chop listens for that loss in order to
 * end.
 */
#include "actors/interactions/InteractionDetector.h"

#include "actors/input/CustomButton.h"
#include "actors/player/FirstPersonControl.h"
#include "engine/physics/Physics.h"
#include "kit/Notifications.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void InteractionDetector::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_interactionType));
    fields.Optional(MT_FIELD(_castDistance));
    fields.Required(MT_FIELD(_castLayers));
}

void InteractionDetector::SetInteractionType(InteractionType type) {
    // The old mode's selection is dropped at once, not at the next late frame.
    if (std::exchange(_interactionType, type) != type) Select({});
}

void InteractionDetector::OnLateFrame() {
    Select(FindLookedAt());
    if (!_selected || !IsRunRequested()) return;
    // Room in the pockets matters only in the default mode; Upgrade and Destroy run without this
    // check.
    if (_interactionType == InteractionType::Default && !_selected->CanBeDroppedInInventory())
        Notifications::Notify(Localize("full_inventory_key"));
    else
        _selected->Run(Owner());
}

Ref<AbstractInteraction> InteractionDetector::FindLookedAt() const {
    const Node& eyes = Owner().Require<FirstPersonControl>().CameraParent();
    const auto hit = Physics::Raycast({eyes.Position(), eyes.Forward()}, _castDistance, _castLayers);
    // The hit node itself is looked up, not its parents, and only among the enabled interactions
    // of the current mode.
    const auto* found = hit ? Find(AbstractInteraction::Interactions(_interactionType), hit->node) : nullptr;
    return found ? *found : nullptr;
}

void InteractionDetector::Select(const Ref<AbstractInteraction>& interaction) {
    if (interaction == _selected) return;
    // A handle keeps its identity when its object is gone, and that loss is reported too.
    if (const Ref<AbstractInteraction> old = std::exchange(_selected, interaction); old.Identity()) {
        OnInterectionLost.Raise();
        if (old) old->SetSelected(false);
    }
    if (!interaction) return;
    OnInterectionCatch.Raise(*interaction);
    interaction->SetSelected(true);
}

bool InteractionDetector::IsRunRequested() const {
    switch (_interactionType) {
        // This mode reacts to the press, so the button is still down when a chop begins to ask
        // whether it is held.
        case InteractionType::Default: return CustomButton::Named("Interact").GetButtonDown();
        case InteractionType::Upgrade: return CustomButton::Named("Build").GetButtonUp();
        case InteractionType::Destroy: return CustomButton::Named("Delete").GetButtonUp();
    }
    return false;
}

} // namespace mt
