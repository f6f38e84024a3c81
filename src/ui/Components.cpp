/*
 * Registers the component classes of the general interface with the engine, one call to a group:
 * dialogs and overlays, then damage figures and notices, then hints and touch handling, then the
 * minimap. The class names are template arguments, so each class listed needs its header included
 * here. A class added to a group joins the list of its neighbours, and its header joins the
 * includes above.
 */
#include "ui/Components.h"

#include "engine/ui/Ui.h"
#include "ui/DamageShower.h"
#include "ui/FadeOutText.h"
#include "ui/FadeView.h"
#include "ui/LongInteractionUI.h"
#include "ui/NotificationView.h"
#include "ui/ShowDamageUI.h"
#include "ui/SimpleUI.h"
#include "ui/StatusesShower.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/NoInternetDialog.h"
#include "ui/dialogs/SaveDifferenceGP.h"
#include "ui/dialogs/WaitingPopUp.h"
#include "ui/dialogs/YesNoDialog.h"
#include "ui/hints/HintView.h"
#include "ui/hints/ModalBlockerUI.h"
#include "ui/hints/TouchHandlers.h"
#include "ui/minimap/MiniMapMain.h"
#include "ui/minimap/MiniMapReceiver.h"
#include "ui/minimap/WayNotifier.h"

namespace mt {

void RegisterInterfaceComponents() {
    RegisterComponents<Dialog, FadeView, NoInternetDialog, PopUp, SaveDifferenceGP, SimpleUI, StatusesShower,
                       WaitingPopUp, YesNoDialog>();
    RegisterComponents<DamageShower, FadeOutText, LongInteractionUI, NotificationView, ShowDamageUI>();
    RegisterComponents<CustomButtonTouchHandler, HintTouchHandler, HintView, ImmediateHintTouch, ModalBlockerUI,
                       ScrollRectMover>();
    RegisterComponents<MiniMapMain, MiniMapReceiver, WayNotifier>();
}

} // namespace mt
