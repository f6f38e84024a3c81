#pragma once

#include <functional>

#include "engine/ui/Forward.h"
#include "rules/design/ShopRecords.h"
#include "rules/items/DropModule.h"

namespace mt {

using Drops = std::vector<DropModule::DropObject>;

/// All that the card's first drop can give.
Drops DropsOf(const ShopResource& card);
int PackTotal(const ShopResource& card);
/// Rarest last for an order of 1, and first for -1.
void SortByRarity(Drops& drops, int sortOrder);
SpritePtr LoadShopSprite(std::string_view name);

/// Sells the card for a video or through the store. Once it is paid for, runs the grant and counts the sale.
void Sell(const ShopResource& card, std::function<void()> grant);
/// Uses up one of the card's purchases, and tells the statistics.
void CountPurchase(const ShopResource& card);
/// Whether the pack would bring the player to more black marks than are sold to anyone.
bool IsTooManyMarks(const ShopResource& card);

} // namespace mt
