/*
 * Runs a single trade order on top of `ItemsTradeModule`, which holds the contract and its
 * progress, while the state here keeps the contract's number, the hash of its config and the
 * rolled reward. `CreateNew` closes the old order, picks a config by level, opens a contract and
 * rolls the reward at once, so the reward is known before the order is filled. `GetReward` pays a
 * completed order out to the inbox and closes it.
 */
#include "rules/economy/TradeIslandModule.h"

#include "engine/base/Log.h"
#include "rules/Ports.h"
#include "rules/design/Definitions.h"
#include "rules/design/IdHash.h"
#include "rules/design/ShopRecords.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/items/DropModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"

namespace mt {
namespace {

const TradeConfig& ChooseTrade(int level) {
    const auto& trades = Definitions::GetAll<TradeConfig>();
    if (trades.empty()) throw Error("the design data has no TradeConfig");
    // NOLINTNEXTLINE(modernize-loop-convert): clang cannot read the library's reverse view.
    for (auto trade = trades.rbegin(); trade != trades.rend(); ++trade)
        if (trade->MinLevel <= level && level <= trade->MaxLevel) return *trade;
    // With ranges 1 to 5 and 6 to 10, level 12 matches neither and gets the row that ends at 10.
    return *std::ranges::max_element(trades, {}, &TradeConfig::MaxLevel);
}

} // namespace

void TradeIslandModule::CreateNew() {
    ForceDisable();
    const int level = Get<ExperienceModule>().GetLvl();
    const TradeConfig& trade = ChooseTrade(level);
    State.LastTradeIdHashName = IdHash(trade.TradeId);
    State.LastTradeId = Get<ItemsTradeModule>().RegisterTrade(trade.TradeId);
    State.Rewards.emplace();
    // Summed, because a drop can list one item several times: a durable item comes as one entry
    // per unit, so two entries of 1 become a count of 2.
    for (const DropResultItem& item : Get<DropModule>().GetDrop(trade.RewardID).Items)
        (*State.Rewards)[IdHash(item.ID)] += item.Count;

    ItemCounts needed;
    // `GetInfo` looks the contract up by `LastTradeId`, so this has to follow the registration
    // above.
    for (const auto& [hash, line] : *GetInfo()) needed[Definitions::Item(hash).Id] = line.Needed;
    Ports::Analytics->TradeStarted(trade.TradeId, level, needed);
}

// The order is over before the contract's listeners hear of it.
void TradeIslandModule::ForceDisable() { Get<ItemsTradeModule>().UnRegisterTrade(std::exchange(State.LastTradeId, 0)); }

const TradeConfig* TradeIslandModule::GetTradeConfig() const {
    // The hash stays in the state after an order ends, so `IsActive` has to be checked as well or
    // the finished order's config would still be found.
    return Definitions::Get<TradeConfig>(
        [this](const TradeConfig& trade) { return IsActive() && IdHash(trade.TradeId) == State.LastTradeIdHashName; });
}

std::string_view TradeIslandModule::GetTradeId() const {
    const TradeConfig* trade = GetTradeConfig();
    return trade ? trade->TradeId : std::string_view();
}

std::pair<int32_t, int32_t> TradeIslandModule::FirstReward() const {
    return IsActive() && State.Rewards && !State.Rewards->empty() ? State.Rewards->front() : std::pair(0, 0);
}

ItemCounts TradeIslandModule::GetCurrRewards() const {
    ItemCounts rewards;
    if (!State.Rewards) return rewards;
    for (const auto& [hash, count] : *State.Rewards) {
        if (const std::string* id = Find(Definitions::ItemsHashMap(), hash))
            rewards[*id] = count;
        else
            Log::Error("Can not add {}", hash);
    }
    return rewards;
}

void TradeIslandModule::AddItemsFromPlayerStorage(int stackIndex) {
    Log::Info("adding");
    if (IsActive()) Get<ItemsTradeModule>().AddItemsFromPlayerInvetory(State.LastTradeId, stackIndex);
}

bool TradeIslandModule::GetReward() {
    if (!IsActive() || !IsCompleted()) return false;
    // Both are read before the order is closed: `GetTradeId` is empty afterwards, and the reset
    // below discards the rewards. The analytics call at the end still needs them. The view stays
    // valid because it points into the design data, not into the state.
    const std::string_view tradeId = GetTradeId();
    const ItemCounts rewards = GetCurrRewards();
    for (const auto& [item, count] : rewards)
        Get<MailStorageModule>().AddLootbox(item, count, "LootboxFromTrade", true, MailStorageModule::Forever);
    ForceDisable();
    // `ForceDisable` clears only the contract number, so the paid reward is dropped here.
    State.Rewards.reset();
    Get<RandomIslandsGeneratorModule>().DeactivateTraderIslands();
    Ports::Analytics->TradeEnded(tradeId, Get<ExperienceModule>().GetLvl(), rewards);
    return true;
}

} // namespace mt
