/*
 * Loads the shipped design data through a new game and checks the links and ranges that the rules
 * rely on. Most tests walk all records of a type and compare sets of ids between types, so a
 * missing link and a surplus one both fail. The small helpers above the tests are shared by them,
 * and messages or traces name the record at fault.
 */
#include <map>

#include "content/Content.h"
#include "rules/world/FurnitureModule.h"
#include "rules/world/RaftTravelModule.h"

// What the game takes for granted of its design data, and the loader does not check.

namespace mt::test {
namespace {

using namespace testing;
using DesignData = ContentTest;

// Both ends are included.
auto Within(int least, int most) { return AllOf(Ge(least), Le(most)); }

// Passes for an empty list; a caller that needs at least one item checks that itself.
void ExpectItems(const ItemCounts& counts) {
    for (const auto& [id, count] : counts) {
        EXPECT_TRUE(TryGet<GameItem>(id)) << id;
        EXPECT_THAT(count, Within(1, 255)) << id;
    }
}

// The set drops repeated values, so ten records of which two share an id give nine and fail.
template <class Record, class Owner>
void ExpectUnique(std::string Owner::*member) {
    EXPECT_EQ(IdsOf<Record>(member).size(), GetAll<Record>().size()) << TypeName<Record>();
}

// Gives null when no card has the id, so callers test the result before they read from it.
const ShopResource* CardOf(std::string_view id) {
    return Definitions::Get<ShopResource>([id](const ShopResource& card) { return card.id == id; });
}

TEST_F(DesignData, IdsAreUnique) {
    ExpectUnique<BuildItem>(&BuildItem::Id);
    ExpectUnique<FabriqueReciepes>(&FabriqueReciepes::RecipeId);
    ExpectUnique<Island>(&Island::Id);
    // Scene names must be unique too, since other records refer to an island by its scene.
    ExpectUnique<Island>(&Island::SceneName);
    ExpectUnique<QuestConfig>(&QuestConfig::Id);
    ExpectUnique<ShopResource>(&ShopResource::id);
    ExpectUnique<ShopResource>(&ShopResource::InappID);
    ExpectUnique<TradeConfig>(&TradeConfig::TradeId);
}

TEST_F(DesignData, HoldsWhatTheCodeNames) {
    EXPECT_TRUE(TryGet<ToolsGameItem>("weapon_hand"));
    EXPECT_TRUE(TryGet<CoinsDef>("coins"));
    EXPECT_TRUE(TryGet<BlackMarkDef>("blackMark"));
    EXPECT_THAT(Definitions::GetAllGameitemsNames(), IsSupersetOf({"food_water", "res_empty_flask", "res_grass"}));
    EXPECT_THAT(IdsOf<QuestConfig>(&QuestConfig::Id), IsSupersetOf({"home_island_start_quest", "start_quest"}));
    EXPECT_TRUE(TryGet<SpecialOfferConfig>("SpecialOfferStarterPack"));
    EXPECT_TRUE(TryGet<Island>("region1_lighthouse"));
    // This list is exact, unlike the supersets above: an additional notification fails as well.
    EXPECT_THAT(IdsOf<PushConfig>(&PushConfig::Id),
                UnorderedElementsAre("TIME_SINCE_START_TO_SHOW_EVENT_NOTIF", "push_event_EnergyRecovery",
                                     "push_event_EndTravel", "push_event_FoodChest", "push_island_renewal"));

    // Each name in the enum needs a furniture record, except "noUse", which must not have one.
    for (const auto& [value, name] : MembersOf<FurnIDEnum>())
        EXPECT_EQ(TryGet<FurnituresItems>(name) != nullptr, name != "noUse") << name;
    EXPECT_NO_THROW(core->Get<FurnitureModule>()) << "a new game's base, with its broken workshops and its chest";

    const auto& home = Definitions::Require<Island>(HomeIslandId);
    EXPECT_EQ(home.SceneName, HomeSceneName);
    EXPECT_THAT(home.Requirements, IsEmpty()) << "the player could be stranded";
}

TEST_F(DesignData, SuitsTheTutorial) {
    const auto& chest = Definitions::Require<IslandChests>("chest_start");
    EXPECT_FALSE(chest.IsSingleUse || chest.DropToMailStorage);
    // Both the items and their counts are fixed, and a further possible row would fail.
    EXPECT_THAT(Drops().GetAllPossibleDrop(chest.DropTableID),
                UnorderedElementsAre(FieldsAre("amulet", 1), FieldsAre("weapon_machete_iron", 1)));
    EXPECT_TRUE(TryGet<Consumables>("amulet")) << "using it must take it out of the inventory";
    EXPECT_THAT(ItemsOf("drop_tutorial_pirate"), SizeIs(1));

    for (const char* product : {"tool_axe_stone", "furniture_box_wood"}) {
        const CraftRecipe* recipe = Definitions::TryGetRecipe(product);
        EXPECT_TRUE(recipe && recipe->IsOpened && recipe->RequiredLevel <= 1) << product;
    }
    // The order of the records counts here: the tutorial's pieces must be the first of their
    // types, not merely present.
    EXPECT_EQ(GetAll<FurnituresItems>().front().Id, "furniture_box_wood");
    EXPECT_EQ(GetAll<BuildItem>().front().BuildType, BuildType::Found);
    EXPECT_THAT(GetAll<BuildItem>().front().Resources, ElementsAre(Pair("res_wood", 1)));
    EXPECT_THAT(IdsOf<AggroMobs>(&AggroMobs::IslandName), Not(Contains(HomeSceneName)));
}

TEST_F(DesignData, ItemsFitTheirSlots) {
    for (const std::string& id : Definitions::GetAllGameitemsNames()) {
        SCOPED_TRACE(id);
        const GameItem& item = Definitions::Item(id);
        // The condition covers both tests before the question mark, so durable items and bags must
        // have a stack size of exactly 1, and other items may have up to 255.
        EXPECT_THAT(item.StackSize, Within(1, item.Is<IDurabityble>() || item.Is<BagDef>() ? 1 : 255));
        if (const auto* durable = item.As<IDurabityble>()) {
            EXPECT_THAT(durable->GetDurability(), Within(1, 255));
        }
        if (const auto* bag = item.As<BagDef>()) {
            EXPECT_THAT(bag->Capacity, Within(1, 15));
        }
        if (const auto* tool = item.As<ToolsGameItem>()) {
            EXPECT_TRUE(tool->Ats > 0 && tool->Damage > 0 && tool->Range > 1.5f);
        }
    }
}

TEST_F(DesignData, RecipesAndWorkshopsCanRun) {
    for (const CraftRecipe& recipe : GetAll<CraftRecipe>()) {
        SCOPED_TRACE(recipe.ProductId);
        ExpectItems(recipe.Requirements);
        EXPECT_THAT(recipe.Requirements.size(), Within(1, 4));
        // One craft must fit into a single stack of its product.
        EXPECT_THAT(recipe.Count, Within(1, Definitions::Item(recipe.ProductId).StackSize));
        EXPECT_GE(recipe.CraftTimeInSeconds, 1);
        // Zero is refused, whereas a negative limit passes.
        EXPECT_NE(recipe.Limit, 0);
    }

    // Collects the inputs by workshop. The loop over the furniture reads it afterwards to see
    // which pieces have recipes at all.
    std::map<std::string, Ids> inputs;
    for (const FabriqueReciepes& recipe : GetAll<FabriqueReciepes>()) {
        SCOPED_TRACE(recipe.RecipeId);
        ASSERT_THAT(recipe.Requirements, SizeIs(1));
        const auto& [input, count] = recipe.Requirements.front();
        EXPECT_THAT(count, Within(1, Definitions::Item(input).StackSize));
        // Insert reports false for an input that this workshop already has. Two workshops may take
        // the same input, because each has its own set.
        EXPECT_TRUE(inputs[recipe.FactoryID].insert(input).second) << "the input alone chooses the recipe";
        const GameItem& product = Definitions::Item(recipe.ProductId);
        EXPECT_THAT(recipe.Count, Within(1, product.StackSize));
        EXPECT_FALSE(product.Is<IDurabityble>()) << "it would come out broken";
        EXPECT_GT(recipe.CraftTimeInSeconds, 0);
        EXPECT_TRUE(TryGet<FurnituresItems>(recipe.FactoryID));
    }

    for (const FurnituresItems& piece : GetAll<FurnituresItems>()) {
        SCOPED_TRACE(piece.Id);
        EXPECT_TRUE(Definitions::TryGetRecipe(piece.Id)) << "the recipe holds its limit";
        // These three lines hold in both directions: an oven or factory without recipes fails, and
        // so does a box with recipes. Likewise only ovens burn and only boxes have slots.
        EXPECT_EQ(inputs.contains(piece.Id), piece.Type == FurnitureType::oven || piece.Type == FurnitureType::factory);
        EXPECT_EQ(piece.BurningSpeed > 0, piece.Type == FurnitureType::oven);
        EXPECT_EQ(piece.Slots > 0, piece.Type == FurnitureType::box);
    }
}

TEST_F(DesignData, LaddersHaveNoGaps) {
    const auto& levels = GetAll<ExperienceDef>();
    EXPECT_EQ(levels.front().XpAbs, 0);
    for (int i = 0; i < std::ssize(levels); ++i) {
        // A level is also its place in the list, counted from one, so the records must be stored
        // in order without gaps.
        EXPECT_EQ(levels[i].Lvl, i + 1);
        if (i > 0) {
            EXPECT_GT(levels[i].XpAbs, levels[i - 1].XpAbs);
        }
        // Level i + 1 is covered when it lies between both limits, ends included. A contract for
        // levels 3 to 5 accepts i = 2, 3 and 4.
        const auto covers = [&](const TradeConfig& trade) { return trade.MinLevel <= i + 1 && i < trade.MaxLevel; };
        EXPECT_TRUE(Definitions::Get<TradeConfig>(covers)) << "no contract for level " << i + 1;
    }

    int day = 0;
    for (const DailyRewardConfig& reward : GetAll<DailyRewardConfig>()) {
        // Counting along in stored order catches a gap, a repeat and a swap alike. The final count
        // then fixes the length at 31 days.
        EXPECT_EQ(reward.Day, ++day);
        EXPECT_THAT(reward.Reward, Not(IsEmpty()));
        ExpectItems(reward.Reward);
    }
    EXPECT_EQ(day, 31);

    std::map<BuildType, int> topLevels;
    for (const BuildItem& piece : GetAll<BuildItem>()) {
        // Each build type has a counter that starts at zero, so its pieces must come as levels 1,
        // 2, 3 in that order, though types may be interleaved. Afterwards the counters hold the
        // top levels: seven types, each ending at 3.
        EXPECT_EQ(piece.Level, ++topLevels[piece.BuildType]) << piece.Id;
        ExpectItems(piece.Resources);
    }
    EXPECT_THAT(topLevels, AllOf(SizeIs(7), Each(Pair(_, 3))));
}

TEST_F(DesignData, EveryTripCanBeMade) {
    const Ids timed = IdsOf<RandomIslandConfig>(&RandomIslandConfig::IslandName);
    int longest = 0;
    for (const Island& from : GetAll<Island>()) {
        SCOPED_TRACE(from.Id);
        ExpectItems(from.Requirements);
        EXPECT_THAT(from.Region, AnyOf("FirstRegion", "SecondRegion"));
        // An island is either enabled from the outset or has a timed record, never both and never
        // neither.
        EXPECT_EQ(from.Enabled, !timed.contains(from.Id));
        EXPECT_EQ(from.SceneName == Island::UnderConstruction, from.Id == "region1_lighthouse");
        if (from.IslandType == IslandType::TraderIsland) {
            EXPECT_THAT(timed, Contains(from.Id));
        }
        for (const Island& to : GetAll<Island>()) {
            if (&from == &to) continue;
            // Every ordered pair is looked up, so a route has to join its two islands whichever of
            // them is the start.
            const Route* route = Definitions::Get<Route>([&](const Route& way) { return way.Joins(from.Id, to.Id); });
            ASSERT_TRUE(route) << to.Id;
            EXPECT_THAT(route->Distance, Within(RaftTravelModule::FAST_TRAVEL_MULTIPLIER, 3599)) << to.Id;
            EXPECT_THAT(route->EnergyNeeded, Within(1, 100)) << to.Id;
            // The longest distance must be complete before the next loop, which compares lifetimes
            // with it.
            longest = std::max(longest, route->Distance);
        }
    }
    for (const RandomIslandConfig& island : GetAll<RandomIslandConfig>())
        if (island.CanReachInTime) {
            // An island marked as reachable has to outlast the longest route of all, not just the
            // routes that lead to it.
            EXPECT_GT(island.LifeTime, longest) << island.IslandName;
        }

    const Ids scenes = IdsOf<Island>(&Island::SceneName);
    Ids summoned;
    for (const ConditionConfig& condition : GetAll<ConditionConfig>()) {
        // Only the first island of a pool is taken, and an empty pool throws here.
        summoned.insert(condition.IslandPool.at(0));
        if (condition.TemporaryType == TemporaryStats::None) continue;
        EXPECT_EQ(condition.TemporaryType, TemporaryStats::LastIsland);
        // For these conditions the item id holds a scene name and not an island id.
        EXPECT_THAT(scenes, Contains(condition.ItemId));
    }
    // Equality works both ways: each timed island is summoned by some condition, and no condition
    // summons an island without a timed record.
    EXPECT_EQ(summoned, timed);
    EXPECT_THAT(IdsOf<AggroMobs>(&AggroMobs::IslandName), IsSubsetOf(scenes));
}

TEST_F(DesignData, WhatStandsOnIslandsWorks) {
    for (const IslandPrefabs& node : GetAll<IslandPrefabs>()) {
        EXPECT_GE(node.ChopCount, 1) << node.Id;
        // A drop id that leads to no item would make this call throw.
        EXPECT_NO_THROW(Drops().GetMostPossibleItemIdInDrop(node.DropId)) << node.Id;
    }
    for (const IslandChests& chest : GetAll<IslandChests>())
        EXPECT_EQ(chest.IsSingleUse, chest.DropToMailStorage) << chest.Id;
    // Both speed factors must be strictly above 1.
    for (const MobsDef& mob : GetAll<MobsDef>())
        EXPECT_TRUE(mob.HP > 0 && mob.AttackSpd > 0 && mob.WalkSpeedKoeff > 1 && mob.MoveSpeedKoeff > 1) << mob.Id;
    EXPECT_THAT(IdsOf<AggroMobs>(&AggroMobs::EnemyName), IsSubsetOf(IdsOf<MobsDef>(&MobsDef::Id)));
}

TEST_F(DesignData, TheShopCanDeliverWhatItSells) {
    std::set<ShopType> tabs;
    for (const ShopResource& card : GetAll<ShopResource>()) {
        SCOPED_TRACE(card.id);
        tabs.insert(card.ShopType);
        const Ids items = ItemsOf(card.DropId.at(0));
        // The rows are counted against the distinct ids, so a card that lists an item twice, even
        // in different counts, fails: two rows but one id.
        EXPECT_THAT(Drops().GetAllPossibleDrop(card.DropId[0]), AllOf(Not(IsEmpty()), SizeIs(items.size())));
        EXPECT_NE(card.PossibleBuyCounter, 0);
        EXPECT_LT(card.RefreshTimer, 86'400);
        // Exactly one of the two flags is set: special offers are not enabled as ordinary cards.
        EXPECT_NE(card.Enabled, card.IsSpecialOffer);
        EXPECT_EQ(card.IsLootbox, TryGet<LootboxConfig>(card.id) != nullptr);
        if (card.Ads) {
            // Other cards may have a negative counter, but one paid for by watching ads needs a
            // real limit.
            EXPECT_GT(card.PossibleBuyCounter, 0);
        }
        if (card.IsLootbox) {
            EXPECT_THAT(items, Each(Not(AnyOf("coins", "blackMark")))) << "a reroll takes all back";
        }
        if (card.ShopType == ShopType::Gold || card.ShopType == ShopType::BlackMark) {
            EXPECT_TRUE(card.IsPack && !card.Ads);
        }
        if (!card.IsPack) {
            EXPECT_THAT(items, ElementsAre(card.ImageName)) << "a single shows its item's icon";
        }
    }
    EXPECT_EQ(tabs.size(), MembersOf<ShopType>().size() - 1) << "every tab but the inbox has cards";

    for (const LootboxConfig& box : GetAll<LootboxConfig>())
        EXPECT_TRUE(CardOf(box.Id) && CardOf(box.Id)->InappID == box.InappID && box.Counter > 0) << box.Id;
    const Ids boxes = IdsOf<LootBoxItem>(&LootBoxItem::Id);
    EXPECT_EQ(IdsOf<LootboxConfig>(&LootboxConfig::ResID), boxes);
    // An empty set is a subset of any other, so a reward without items has to be refused
    // separately.
    for (const TradeConfig& trade : GetAll<TradeConfig>())
        EXPECT_THAT(ItemsOf(trade.RewardID), AllOf(Not(IsEmpty()), IsSubsetOf(boxes))) << trade.TradeId;

    for (const SpecialOfferConfig& offer : GetAll<SpecialOfferConfig>()) {
        SCOPED_TRACE(offer.Id);
        const ShopResource* card = CardOf(offer.Id);
        ASSERT_TRUE(card);
        // An offer repeats the purchase id and the drop of its card, and the two copies must
        // agree.
        EXPECT_TRUE(card->IsSpecialOffer && card->IsPack && card->InappID == offer.InappID);
        EXPECT_EQ(card->DropId, offer.DropId);
        EXPECT_TRUE(offer.Timer > 0 && offer.PossibleBuyCounter >= 1);
    }
    // Every offer needs a condition, and no condition may name an unknown offer. Several
    // conditions may share one.
    EXPECT_EQ(IdsOf<SpecialOfferConditionConfig>(&SpecialOfferConditionConfig::OfferId),
              IdsOf<SpecialOfferConfig>(&SpecialOfferConfig::Id));
    for (const auto& condition : GetAll<SpecialOfferConditionConfig>()) {
        // The id may belong to an item, an island or another offer, or be left empty.
        const std::string& id = condition.CompareId;
        EXPECT_TRUE(id.empty() || TryGet<GameItem>(id) || TryGet<Island>(id) || TryGet<SpecialOfferConfig>(id)) << id;
    }
}

} // namespace
} // namespace mt::test
