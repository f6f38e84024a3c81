/*
 * Gives other code the HUD's main nodes through public fields, and turns two game events into
 * notices. LevelUiInitializer shows the view when its scene starts.
 */
#include "hud/HUDView.h"

#include "host/Game.h"
#include "hud/AimingIndicators.h"
#include "kit/Icons.h"
#include "kit/Notifications.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/items/EquipmentModule.h"
#include "rules/player/ExperienceModule.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void HUDView::Declare(Fields& fields) {
    // These keys differ from the names of their fields, so they are written out where `MT_FIELD`
    // serves the others. Renaming a field leaves its key as it is.
    fields.Required("_aimingIndicators", AimingIndicators);
    fields.Required("_touchpad", Touchpad);
    fields.Required("_joystick", Joystick);
    fields.Required("_maincActionButtonsContainer", MainActionButtonsContainer);
    fields.Required("_actionButton", ActionButton);
    fields.Required("_interactionButton", InteractionButton);
    fields.Required(MT_FIELD(TutorMoveHole));
    fields.Required(MT_FIELD(TutorEyeHole));
}

void HUDView::OnCreate() {
    Events().SubscribeTo(this, &HUDView::OnSomethingBroken);
    // `OnLevelUp` takes no parameter to tell the event from, so the type is named here.
    Events().SubscribeTo<LevelUpEvent>(this, &HUDView::OnLevelUp);
}

void HUDView::OnSomethingBroken(const SomethingBrokenEvent& event) {
    const GameItem& item = Definitions::Item(event.ID);
    // The item's localized name comes first, then the localized "broken" text.
    Notifications::Notify(fmt::format("{} {} ", Localize(item.GetNameKey()), Localize("broken_key")), LoadIcon(item));
}

void HUDView::OnLevelUp() { Notifications::Add({.Text = Localize("new_level"), .NotifType = NotifType::Big}); }

void LevelUiInitializer::OnStart() { SimpleUI::Show<HUDView>(); }

} // namespace mt
