/*
 * Checks trades, in which a drop table decides what is asked for and another what is paid.
 * ItemsTradeModule keeps the trades and fills them from inventory or mail, while TradeIslandModule
 * runs the trader's order on top of it, choosing it from TradeConfig and sending the trader's
 * island away after the reward. AddDrop makes the drop tables certain, so the tests can expect
 * exact items and counts.
 */
#include "rules/ItemsTest.h"
#include "rules/design/IdHash.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"

namespace mt::test {
namespace {

// Adds to the item tests a way to write drop tables without chance, and short access to the
// trades.
class Trade : public ItemsTest {
protected:
    ItemsTradeModule& Trades() const { return Get<ItemsTradeModule>(); }

    /// A drop that always gives these items, each from a tier of its own.
    void AddDrop(std::string_view id, std::initializer_list<std::pair<std::string_view, int>> items) {
        Json tiers = Json::Array();
        for (const auto& [item, count] : items) {
            // The number of tiers so far makes the name unique: order0, order1 and so on. An item
            // given twice thus gets two separate tiers and really drops twice.
            const std::string name = fmt::format("{}{}", id, tiers.Items().size());
            // Tier and block share one name, and each table has a single row, so the weight of 1
            // leaves nothing to chance.
            design.Add("TierDiceDef", fmt::format(R"({{"TierId": "{0}", "BlockId": "{0}", "Weight": 1}})", name));
            design.Add("BlockDiceDef",
                       fmt::format(R"({{"BlockId": "{}", "Id": "{}", "Count": {}, "Weight": 1}})", name, item, count));
            tiers.Add(name);
        }
        design.Add("RootDiceDef", Json::Object({{"DropId", id}, {"Slots", tiers}, {"Weight", 1}}).ToText());
    }
};

TEST_F(Trade, TakesOnlyWhatIsNeeded) {
    AddDrop("order", {{"res_wood", 3}, {"quest_gear", 5}});
    const int id = Trades().RegisterTrade("order");
    Inventory().Add("res_stone", 10);
    Inventory().Add("res_wood", 10);
    Get<MailStorageModule>().AddItem("quest_gear", 2, "test", false, -1);
    Listen<ItemsTradeChangeEvent, ItemsTradeCompleteEvent>();

    // Two gears do not cover the five needed, so none are taken and no event is heard. The wood in
    // the mail is left alone too, although the order asks for wood.
    Trades().AutoAddItemsFromMailStorage(id);
    // Slot 0 holds the stone, which the order does not want; the wood lies in slot 1.
    Trades().AddItemsFromPlayerInvetory(id, 0);
    EXPECT_THAT(Heard(), testing::IsEmpty());
    EXPECT_EQ(Get<MailStorageModule>().GetItemCountByID("res_wood"), 10);
    Trades().AddItemsFromPlayerInvetory(id, 1);
    EXPECT_EQ(Inventory().Count("res_wood"), 7);
    EXPECT_FALSE(Trades().CompleteTrade(id));

    // Now 2 + 4 gears are in the mail, enough for the five, and one is left over.
    Get<MailStorageModule>().AddItem("quest_gear", 4, "test", false, -1);
    Trades().AutoAddItemsFromMailStorage(id);
    EXPECT_EQ(Get<MailStorageModule>().GetItemCountByID("quest_gear"), 1);
    // Clears the events of filling the trade, so that only those of its completion are compared
    // below.
    Heard();
    EXPECT_TRUE(Trades().CompleteTrade(id));
    EXPECT_THAT(Heard(),
                testing::ElementsAre("ItemsTradeChangeEvent", "ItemsTradeCompleteEvent", "ItemsTradeChangeEvent"));
    // A completed trade is removed, so asking about it is an error, and its id is free to be given
    // out again.
    EXPECT_THROW(Trades().IsCompleted(id), Error);
    EXPECT_EQ(Trades().RegisterTrade("order"), id);
}

TEST_F(Trade, RepeatedItemsAreSummed) {
    AddDrop("order", {{"res_wood", 200}, {"tool_axe", 2}, {"res_wood", 200}});
    AddDrop("prize", {{"lootbox", 1}, {"lootbox", 2}});
    // Set leaves this as the only trade record, so CreateNew has no other order to choose.
    design.Set("TradeConfig", R"({"TradeId": "order", "MinLevel": 1, "MaxLevel": 5, "RewardID": "prize"})");
    auto& trader = Get<TradeIslandModule>();
    trader.CreateNew();
    // 200 + 200 would be 400, but the needed count stops at 255; wrapping round would have given
    // 144. The two axes drop as separate entries and must be added up as well.
    EXPECT_EQ(trader.GetInfo()->at(IdHash("res_wood")).Needed, 255);
    EXPECT_EQ(trader.GetInfo()->at(IdHash("tool_axe")).Needed, 2);
    EXPECT_EQ(trader.FirstReward(), std::pair(IdHash("lootbox"), 3));
}

TEST_F(Trade, TheOrderSuitsTheLevel) {
    // Creates a new order from two records and gives the chosen trade id. Both start at the level
    // min; drop_wood runs to 9 and drop_stone to max.
    const auto chosen = [this](int min, int max) {
        design.Set(
            "TradeConfig",
            fmt::format(R"({{"TradeId": "drop_wood", "MinLevel": {0}, "MaxLevel": 9, "RewardID": "drop_lootbox"}},
            {{"TradeId": "drop_stone", "MinLevel": {0}, "MaxLevel": {1}, "RewardID": "drop_lootbox"}})",
                        min, max));
        Get<TradeIslandModule>().CreateNew();
        return std::string(Get<TradeIslandModule>().GetTradeId());
    };
    // With (1, 2) the record with the narrower range, 1 to 2, is chosen. With (5, 9) both ranges
    // are equal and the first in the list is chosen.
    EXPECT_EQ(chosen(1, 2), "drop_stone");
    EXPECT_EQ(chosen(5, 9), "drop_wood");
    // Each new order replaces the one before it, so two calls leave one trade and not two.
    EXPECT_EQ(Trades().State.Trades.size(), 1);
}

TEST_F(Trade, TheRewardSendsOnlyActiveTradersAway) {
    // Both new islands are of the trader type, but one is never passed to SetIsland. Giving the
    // reward has to get past a trader island that the generator does not know.
    design.Add("Island", R"({"Id": "unregistered", "SceneName": "A", "IslandType": "TraderIsland"},
        {"Id": "waiting", "SceneName": "B", "IslandType": "TraderIsland"})");
    auto& islands = Get<RandomIslandsGeneratorModule>();
    auto& trader = Get<TradeIslandModule>();
    islands.SetIsland("region1_trader");
    islands.SetIsland("waiting");
    islands.StartRandomIsland("region1_trader", 600, 0);
    // The order has not been filled yet, so there is no reward and the island stays.
    EXPECT_FALSE(trader.GetReward());

    Inventory().Add("res_wood", 3);
    trader.AddItemsFromPlayerStorage(0);
    EXPECT_TRUE(trader.GetReward());
    // The reward also closes the order, so a second request must not pay again.
    EXPECT_FALSE(trader.IsActive() || trader.GetReward());
    EXPECT_EQ(Get<MailStorageModule>().GetItemCountByID("lootbox"), 1);
    EXPECT_EQ(islands.GetTimeLeft("region1_trader"), 0);
    // This island had not been started when the reward was given. It must not have been marked as
    // gone, and so it starts with its full time.
    islands.StartRandomIsland("waiting", 600, 0);
    EXPECT_EQ(islands.GetTimeLeft("waiting"), 600);
}

} // namespace

} // namespace mt::test
