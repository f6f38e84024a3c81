#pragma once

#include "rules/design/Localizable.h"
#include "rules/economy/ItemsTradeModule.h"

namespace mt {

struct TradeConfig;

struct TradeIslandModuleState {
    /// The hash of the `TradeConfig`'s id.
    int32_t LastTradeIdHashName = 0;
    /// The open contract, or 0.
    int32_t LastTradeId = 0;
    /// By the hash of the item's id.
    std::optional<OrderedMap<int32_t, int32_t>> Rewards;

    auto Serialized() { return std::tie(LastTradeIdHashName, LastTradeId, Rewards); }
};

/// The one order that all trader islands share, and its reward.
class TradeIslandModule : public ModuleBase<TradeIslandModuleState> {
public:
    using ModuleBase::ModuleBase;

    /// Replaces the order with one that suits the player's level.
    void CreateNew();
    void ForceDisable();

    bool IsActive() const { return State.LastTradeId != 0; }
    /// These two are null while there is no order.
    const TradeConfig* GetTradeConfig() const;
    const TradeLines* GetInfo() const { return Get<ItemsTradeModule>().GetInfo(State.LastTradeId); }
    /// Empty while there is no order.
    std::string_view GetTradeId() const;
    bool IsCompleted() const { return Get<ItemsTradeModule>().IsCompleted(State.LastTradeId); }
    /// The item's hash and its count; zeros while there is no order.
    std::pair<int32_t, int32_t> FirstReward() const;
    ItemCounts GetCurrRewards() const;

    void AddItemsFromPlayerStorage(int stackIndex);
    /// When the order is complete: sends the reward to the inbox, and the trader islands away.
    bool GetReward();
};

} // namespace mt
