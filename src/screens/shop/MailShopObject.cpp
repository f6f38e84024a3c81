/*
 * Draws one inbox entry and wires its two buttons. Open hands a loot box over to the loot box
 * window, with the card found by CardOfBox, while the other button runs Take, which moves the
 * entry from the mail to the inventory.
 */
#include "screens/shop/MailShopObject.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/design/Definitions.h"
#include "rules/items/PlayerInventoryModule.h"
#include "screens/shop/LootboxBuyWindowUI.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {

namespace {

// Goes from the item's ResID to the loot box config, and from its Id to the card. Without a config
// the second search matches nothing, so both failures end in the log line and a null.
const ShopResource* CardOfBox(const std::string& itemId) {
    const auto* box = Definitions::Get<LootboxConfig>([&](const LootboxConfig& each) { return each.ResID == itemId; });
    const auto* card =
        Definitions::Get<ShopResource>([&](const ShopResource& each) { return box && each.id == box->Id; });
    if (!card) Log::Error("no card sells the loot box {}", itemId);
    return card;
}

/// What does not fit goes back, with the time that it had left.
void Take(const SharedMail& entry) {
    auto& mail = Rules<MailStorageModule>();
    mail.RemoveItem(entry);
    // Add returns how many fitted. Of 10 items with room for 7, the inventory gets 7 and the other
    // 3 return to the mail as a new entry.
    const int added = Rules<PlayerInventoryModule>().Add(entry->ItemId, entry->Count);
    const int rest = entry->Count - added;
    AnalManager::MailObjectGet(entry->ItemId, added, rest);
    if (rest <= 0) return;
    mail.AddItem(entry->ItemId, rest, "notEnougSpace", false, MailStorageModule::GetTimeLeft(*entry));
    YesNoDialog::Show(Localize("not_enough_space_title_key"), Localize("not_enough_space_description_key"),
                      Localize("ok_key"));
}

} // namespace

void MailShopObject::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_itemName));
    fields.Required(MT_FIELD(_itemCounter));
    fields.Required(MT_FIELD(_timeLeft));
    fields.Required(MT_FIELD(_itemImage));
    fields.Required(MT_FIELD(_getButton));
    fields.Required(MT_FIELD(_openButton));
}

void MailShopObject::InitItem(const SharedMail& entry, LootboxBuyWindowUI& window) {
    Owner().SetName(entry->ItemId);
    _itemName->SetText(Localize(entry->ItemId + "_key"));
    _itemCounter->SetText(std::to_string(entry->Count));
    _itemImage->sprite = LoadIcon(entry->ItemId + "_icon");
    // For example, 100000 seconds are 1666 minutes, shown as 1 day, 3 hours and 46 minutes.
    const int64_t minutes = MailStorageModule::GetTimeLeft(*entry) / 60;
    _timeLeft->SetText(
        entry->IsFromShop ? "" : Localize("mail_time_left_key", minutes / 1440, minutes % 1440 / 60, minutes % 60));

    const ShopResource* box = entry->IsLootBox ? CardOfBox(entry->ItemId) : nullptr;
    _openButton->Owner().SetActive(box != nullptr);
    // The handler dereferences box, and relies on the line above to hide the button when there is
    // none.
    _openButton->onClick.Set(&window, [&window, box] { window.OpenFromMail(*box); });
    // A quest item waits here for the contract that asks for it.
    _getButton->Owner().SetActive(!box && !Definitions::TryGet<QuestItemDef>(entry->ItemId));
    _getButton->onClick.Set(this, [entry] { Take(entry); });
}

} // namespace mt
