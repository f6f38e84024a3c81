#pragma once

#include <string_view>

#include "core/logic/ModuleBase.h"
#include "rules/EmptyState.h"

namespace mt {

/// The "use" action of an item.
class ItemsUsingModule : public ModuleBase<EmptyState> {
public:
    using ModuleBase::ModuleBase;

    /// Equips or eats the item in that slot, cashes it in or sends it to the inbox, as its kind says. A black mark
    /// stays where it is while the player can hold no more. Throws for an item that has no use.
    void UseItem(int inventorySource, int slotId);
    static bool CanUse(std::string_view itemId);
};

} // namespace mt
