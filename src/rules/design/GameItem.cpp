/*
 * Derives display names from the fields of design records, and orders items by rarity.
 */
#include "rules/design/GameItem.h"

#include <fmt/format.h>

#include "engine/base/Names.h"

namespace mt {

std::string_view GameItem::RarityIconName() const {
    switch (Rarity) {
        case RarityType::uncommon: return "slot-frame-green";
        case RarityType::rare: return "slot-frame-blue";
        case RarityType::mythical: return "slot-frame-purple";
        case RarityType::norarity: break;
    }
    return {};
}

// Relies on `RarityType` being declared from common to rare. Rare against uncommon gives 1 for a
// `sortOrder` of 1, and -1 for -1, which reverses the sort.
int GameItem::RarityComparer(const GameItem& itemX, const GameItem& itemY, int sortOrder) {
    if (itemX.Rarity == itemY.Rarity) return 0;
    return itemX.Rarity > itemY.Rarity ? sortOrder : -sortOrder;
}

std::string FurnituresItems::FloorLimitKey() const { return fmt::format("canBuild_on_tier{}_floor", Floor); }

std::string BuildItem::IconName() const { return fmt::format("{}_{}_icon", NameOf(BuildType), Level); }

} // namespace mt
