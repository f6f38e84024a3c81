/*
 * Keeps the open contracts by id and fills their lines from inventory slots or the inbox.
 * Deliveries change other modules whose listeners may run at once, so the lines are counted first
 * and looked up again after each step.
 */
#include "rules/economy/ItemsTradeModule.h"

#include "rules/design/Definitions.h"
#include "rules/design/IdHash.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/items/DropModule.h"
#include "rules/items/PlayerInventoryModule.h"

namespace mt {

int ItemsTradeModule::RegisterTrade(std::string_view dropId) {
    TradeLines lines;
    for (const DropResultItem& item : Get<DropModule>().GetDrop(dropId).Items) {
        uint8_t& needed = lines[IdHash(item.ID)].Needed;
        // A drop may list an item twice, so the counts add up, capped at what a byte holds: 200
        // and 100 give 255.
        needed = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{needed} + item.Count, 0, UINT8_MAX));
    }
    int id = 1;
    while (Exist(id)) ++id;
    State.Trades[id] = std::move(lines);
    PushEvent(ItemsTradeChangeEvent{id});
    return id;
}

void ItemsTradeModule::UnRegisterTrade(int tradeId) {
    if (State.Trades.erase(tradeId) > 0) PushEvent(ItemsTradeChangeEvent{tradeId});
}

bool ItemsTradeModule::IsCompleted(int tradeId) const {
    CheckExists(tradeId);
    // True for a contract without lines, since all_of holds for an empty range.
    return std::ranges::all_of(*GetInfo(tradeId), [](const auto& line) { return line.second.Missing() == 0; });
}

bool ItemsTradeModule::AddItemsFromPlayerInvetory(int tradeId, int stackIndex) {
    auto& inventory = Get<PlayerInventoryModule>();
    const int32_t item = inventory.GetAt(stackIndex)->ItemHash;
    if (!Edit(tradeId).contains(item) || inventory.GetAt(stackIndex)->IsEmpty()) return false;

    // The line and the slot are looked up afresh for each unit, since the inventory's listeners run in between.
    while (Exist(tradeId) && Edit(tradeId).at(item).Missing() > 0 && inventory.GetAt(stackIndex)->ItemHash == item) {
        // Counted before the unit leaves the slot, so listeners to the removal find the contract
        // up to date.
        ++Edit(tradeId).at(item).Added;
        inventory.RemoveOneAt(stackIndex);
    }
    PushEvent(ItemsTradeChangeEvent{tradeId});
    return true;
}

void ItemsTradeModule::AutoAddItemsFromMailStorage(int tradeId) {
    auto& mail = Get<MailStorageModule>();
    // Iterates over a copy, because removing mail below may let listeners change the contract.
    for (const auto& [hash, line] : TradeLines(Edit(tradeId))) {
        // Null for a line whose hash is no quest item, which leaves that line to be filled by
        // hand.
        const auto* item = line.Missing() > 0 ? Definitions::Get<QuestItemDef>(hash) : nullptr;
        const int taken = item ? std::min(line.Missing(), mail.GetItemCountByID(item->Id)) : 0;
        if (taken <= 0) continue;
        Edit(tradeId).at(hash).Added += taken;
        mail.RemoveItem(item->Id, taken);
    }
}

bool ItemsTradeModule::CompleteTrade(int tradeIndx) {
    if (!IsCompleted(tradeIndx)) return false;
    // Closed before the completion event, so its listeners find the contract gone and the id free.
    UnRegisterTrade(tradeIndx);
    PushEvent(ItemsTradeCompleteEvent{tradeIndx});
    PushEvent(ItemsTradeChangeEvent{tradeIndx});
    return true;
}

void ItemsTradeModule::CheckExists(int tradeId) const {
    if (!Exist(tradeId)) throw Error("there is no contract {}", tradeId);
}

TradeLines& ItemsTradeModule::Edit(int tradeId) {
    CheckExists(tradeId);
    return State.Trades.at(tradeId);
}

} // namespace mt
