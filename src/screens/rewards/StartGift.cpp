/*
 * Offers the paid edition's start gift and shows a dialog if it was given.
 */
#include "screens/rewards/StartGift.h"

#include "host/Game.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/economy/ProVersionModule.h"
#include "rules/player/TutorialModule.h"
#include "services/BuildSettings.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void OfferStartGift() {
    // These tests must come first: GetStartGift hands out the gift as well as reporting whether it
    // did.
    if (!Constants::IsProVersion() || !Rules<TutorialModule>().IsTutorialCompleted()) return;
    if (Rules<ProVersionModule>().GetStartGift())
        YesNoDialog::Show(Localize("start_gift_title"), Localize("start_gift_description"), Localize("ok_key"));
}

} // namespace mt
