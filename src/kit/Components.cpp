/*
 * Registers the kit's component classes with the engine through one function, in groups for
 * windows, damage and notices, hints, and the minimap.
 */
#include "kit/Components.h"

#include "engine/ui/Ui.h"
#include "kit/DamageShower.h"
#include "kit/FadeOutText.h"
#include "kit/FadeView.h"
#include "kit/LongInteractionUI.h"
#include "kit/NotificationView.h"
#include "kit/ShowDamageUI.h"
#include "kit/SimpleUI.h"
#include "kit/StatusesShower.h"
#include "kit/dialogs/Dialog.h"
#include "kit/dialogs/NoInternetDialog.h"
#include "kit/dialogs/SaveDifferenceGP.h"
#include "kit/dialogs/WaitingPopUp.h"
#include "kit/dialogs/YesNoDialog.h"
#include "kit/hints/HintView.h"
#include "kit/hints/ModalBlockerUI.h"
#include "kit/hints/TouchHandlers.h"
#include "kit/minimap/MiniMapMain.h"
#include "kit/minimap/MiniMapReceiver.h"
#include "kit/minimap/WayNotifier.h"

namespace mt {

// The classes are template arguments, so their definitions must be visible here. `PopUp` has no
// include of its own above and arrives through another header, which matters when the includes are
// trimmed.
void RegisterInterfaceComponents() {
    RegisterComponents<Dialog, FadeView, NoInternetDialog, PopUp, SaveDifferenceGP, SimpleUI, StatusesShower,
                       WaitingPopUp, YesNoDialog>();
    RegisterComponents<DamageShower, FadeOutText, LongInteractionUI, NotificationView, ShowDamageUI>();
    RegisterComponents<CustomButtonTouchHandler, HintTouchHandler, HintView, ImmediateHintTouch, ModalBlockerUI,
                       ScrollRectMover>();
    RegisterComponents<MiniMapMain, MiniMapReceiver, WayNotifier>();
}

} // namespace mt
