/*
 * Declares the inbox row, which InitItem fills from an entry, with the loot box window passed in
 * for the entries that can be opened.
 */
#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "rules/economy/MailStorageModule.h"

namespace mt {

class LootboxBuyWindowUI;

/// One entry of the inbox.
class MailShopObject : public Component {
public:
    void Declare(Fields& fields) override;
    void InitItem(const SharedMail& entry, LootboxBuyWindowUI& window);

private:
    Ref<Label> _itemName, _itemCounter, _timeLeft;
    Ref<Image> _itemImage;
    Ref<Button> _getButton, _openButton;
};

} // namespace mt
