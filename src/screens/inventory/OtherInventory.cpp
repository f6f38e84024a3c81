/*
 * Shows the contents of one storage and empties it into the player's inventory on request.
 * ConfigureByStorage sets Storage, which both TakeAll and the inventory screen read, so it must
 * run before items are moved.
 */
#include "screens/inventory/OtherInventory.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/TutorialModule.h"
#include "screens/inventory/InventoryView.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void OtherInventory::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_takeAllButton));
    fields.Required(MT_FIELD(_grid));
    fields.Required(MT_FIELD(_notif));
    fields.Optional(MT_FIELD(_inventoryFullNotifData));
}

void OtherInventory::OnCreate() { _takeAllButton->onClick.Add(this, &OtherInventory::TakeAll); }

void OtherInventory::ConfigureByStorage(int storageId) {
    Storage = {.StorageId = storageId};
    _grid->Init(Storage);
}

// What is left after the transfer decides: a remainder means the pockets were full, while an empty
// storage closes the screen, though not before the tutorial is completed.
void OtherInventory::TakeAll() {
    auto& storages = Rules<StoragesModule>();
    if (Storage.Exists()) storages.TakeAllFromToPlayerInventory(Storage.StorageId);
    if (!storages.IsEmpty(Storage.StorageId)) {
        ShowFull(true);
    } else if (Rules<TutorialModule>().IsTutorialCompleted() && IsLive()) {
        // A repeated press drops the pending close and starts the delay again.
        StopRoutines();
        Start(CloseSoon());
    }
}

void OtherInventory::ShowFull(bool pockets) {
    _notif->Show(_inventoryFullNotifData, Localize(pockets ? "inventory_is_full" : "storage_is_full"));
}

Routine OtherInventory::CloseSoon() {
    co_await Seconds(SimpleUI::Get<InventoryView>()->TakeAllCloseTimeOffset);
    SimpleUI::Hide<InventoryView>();
}

} // namespace mt
