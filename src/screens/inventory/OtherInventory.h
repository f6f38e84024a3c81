#pragma once

#include "kit/NotificationView.h"
#include "screens/cells/InventoryElementsController.h"

namespace mt {

/// The inventory screen's panel for a chest, a carcass or a corpse.
class OtherInventory : public Component {
public:
    InventoryStorage Storage;

    void Declare(Fields& fields) override;
    void ConfigureByStorage(int storageId);
    Button& TakeAllButton() const { return *_takeAllButton; }
    /// Tells the player that what was moved did not all fit, into the pockets or into this storage.
    void ShowFull(bool pockets);

private:
    void OnCreate() override;
    void OnDisable() override { _grid->Clear(); }
    void TakeAll();
    Routine CloseSoon();

    Ref<Button> _takeAllButton;
    Ref<InventoryElementsController> _grid;
    Ref<NotificationView> _notif;
    NotificationViewData _inventoryFullNotifData;
};

} // namespace mt
