#include "ui/Components.h"

#include "engine/ui/Ui.h"
#include "ui/FadeView.h"
#include "ui/SimpleUI.h"
#include "ui/StatusesShower.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/NoInternetDialog.h"
#include "ui/dialogs/WaitingPopUp.h"
#include "ui/dialogs/YesNoDialog.h"

namespace mt {

void RegisterInterfaceComponents() {
    RegisterComponents<Dialog, FadeView, NoInternetDialog, PopUp, SimpleUI, StatusesShower, WaitingPopUp,
                       YesNoDialog>();
}

} // namespace mt
