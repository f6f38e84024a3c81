#pragma once

#include <map>

#include "core/logic/ModuleBase.h"
#include "engine/base/OrderedMap.h"

namespace mt {

struct ItemsTradeChangeEvent {
    int TradeID = 0;
};

struct ItemsTradeCompleteEvent {
    int IndxOfTrade = 0;
};

/// One line of a contract.
struct TradeIteInfo {
    uint8_t Needed = 0;
    uint8_t Added = 0;

    int Missing() const { return std::max(Needed - Added, 0); }

    auto Serialized() { return std::tie(Needed, Added); }
};

/// By the hash of the item's id, in the order of the drop.
using TradeLines = OrderedMap<int32_t, TradeIteInfo>;

struct TradeStateModule {
    std::map<int32_t, TradeLines> Trades;

    auto Serialized() { return std::tie(Trades); }
};

/// Delivery contracts: for repairs, and for the trader. What one pays is up to whoever opened it.
class ItemsTradeModule : public ModuleBase<TradeStateModule> {
public:
    using ModuleBase::ModuleBase;

    /// Opens a contract for a roll of the drop, under the lowest free id from 1.
    int RegisterTrade(std::string_view dropId);
    void UnRegisterTrade(int tradeId);
    bool Exist(int tradeId) const { return State.Trades.contains(tradeId); }
    /// Null for an unknown contract. Valid until the contract is closed.
    const TradeLines* GetInfo(int tradeId) const { return Find(State.Trades, tradeId); }

    // These throw for an unknown contract.

    bool IsCompleted(int tradeId) const;
    /// Delivers as much of an inventory slot as is still needed. Tells whether the slot held goods of the contract.
    bool AddItemsFromPlayerInvetory(int tradeId, int stackIndex);
    /// Delivers quest items from the inbox.
    void AutoAddItemsFromMailStorage(int tradeId);
    /// Closes the contract if it is complete.
    bool CompleteTrade(int tradeIndx);

private:
    void CheckExists(int tradeId) const;
    TradeLines& Edit(int tradeId);
};

} // namespace mt
