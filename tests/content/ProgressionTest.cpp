/*
 * Checks the design data for dead ends. A fixture collects pairs of an action and an id, first
 * from what the islands' nodes, chests and creatures give, then by repeating crafting, travel,
 * trade and quest passes until a round adds nothing. The first test asks that set whether the
 * items, recipes, pieces, trades and quests were reached; the others compare recipe costs with the
 * levels and look for quests that start too early. Pairs are added and never removed, so the order
 * of the passes changes the number of rounds but not the result.
 */
#include <algorithm>

#include "content/Content.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/quests/QuestModule.h"

namespace mt::test {
namespace {

using namespace testing;

/// Works out all that a player who never visits the shop can come to have and do. Every node, chest and creature
/// counts as placed, and as coming back, so experience is no limit.
class Progression : public ContentTest {
protected:
    Progression() {
        for (const auto& node : GetAll<IslandPrefabs>()) {
            Do(ActionType::Interact, node.Id);
            for (const std::string& item : ItemsOf(node.DropId)) Do(ActionType::Harvest, item);
            Loot(node.DropId);
        }
        for (const auto& chest : GetAll<IslandChests>()) {
            Do(ActionType::Interact, chest.Id);
            Loot(chest.DropTableID);
        }
        for (const auto& mob : GetAll<MobsDef>()) {
            Do(ActionType::Kill, mob.Id);
            // Only the creature's first drop table is counted.
            Loot(mob.DropId.at(0));
        }
        // Recorded without a condition, so a goal with this action and id is met from the first
        // round.
        Do(ActionType::SpendEnergy, "energy");

        // A set ignores duplicates, so its size grows just when something new was reached, and an
        // equal size after a round means that further rounds would change nothing. The energy pair
        // is already there, so the first round is sure to run.
        for (size_t known = 0; known != _deeds.size();) {
            known = _deeds.size();
            Make();
            Sail();
            FinishQuests();
        }
    }

    bool Can(ActionType action, const std::string& id) const { return _deeds.contains({action, id}); }
    bool Has(const std::string& item) const { return Can(ActionType::Get, item); }
    // Looks at the ids alone and ignores the counts, since sources come back. An empty list of
    // requirements is met.
    bool HasAll(const ItemCounts& items) const {
        return std::ranges::all_of(items, [this](const auto& entry) { return Has(entry.first); });
    }
    bool CanDeliver(const std::string& contract) const {
        return std::ranges::all_of(ItemsOf(contract), [this](const std::string& item) { return Has(item); });
    }

private:
    void Do(ActionType action, const std::string& id) { _deeds.emplace(action, id); }

    // Records having the item and what follows from having it. The kinds are tested one by one, so
    // an item of two kinds gets both actions.
    void Gain(const std::string& id) {
        const GameItem& item = Definitions::Item(id);
        Do(ActionType::Get, id);
        if (item.Is<Consumables>()) Do(ActionType::Use, id);
        if (item.Is<IDurabityble>() || item.Is<BagDef>()) Do(ActionType::Equip, id);
        if (item.Is<FurnituresItems>()) Do(ActionType::Build, id);
    }

    void Loot(const std::string& drop) {
        for (const std::string& item : ItemsOf(drop)) Gain(item);
    }

    // A factory recipe needs its factory built, which an item gained, a repaired ruin or a
    // building piece can bring. The pieces come last, so a factory built there opens its recipes
    // in the next round.
    void Make() {
        for (const auto& recipe : GetAll<CraftRecipe>()) {
            if (!HasAll(recipe.Requirements)) continue;
            Do(ActionType::Craft, recipe.ProductId);
            Gain(recipe.ProductId);
        }
        for (const auto& broken : GetAll<PreBuilds>()) {
            if (!CanDeliver(broken.DropID)) continue;
            Do(ActionType::PrebuildRecovery, broken.ProductID);
            Do(ActionType::Build, broken.ProductID);
        }
        for (const auto& recipe : GetAll<FabriqueReciepes>()) {
            if (!Can(ActionType::Build, recipe.FactoryID) || !HasAll(recipe.Requirements)) continue;
            Do(ActionType::StartRecipeCraft, recipe.RecipeId);
            Do(ActionType::Smelt, recipe.ProductId);
            Gain(recipe.ProductId);
        }
        for (const auto& piece : GetAll<BuildItem>())
            if (HasAll(piece.Resources)) Do(ActionType::Build, piece.Id);
    }

    // Reaching the lighthouse opens the second region. Islands of that region which stand before
    // the lighthouse in the table are passed over now and picked up in the next round.
    void Sail() {
        for (const auto& island : GetAll<Island>()) {
            const bool open = island.Region == "FirstRegion" || Can(ActionType::OpenRegion, island.Region);
            if (!open || !HasAll(island.Requirements)) continue;
            // The lighthouse is never entered, so a trip there counts for no quest.
            if (island.Id == "region1_lighthouse")
                Do(ActionType::OpenRegion, "SecondRegion");
            else
                Do(ActionType::Travel, island.Id);
        }
        for (const auto& trade : GetAll<TradeConfig>())
            if (CanDeliver(trade.TradeId)) Loot(trade.RewardID);
    }

    // Levels are compared with the last row of the experience table, so its rows must rise: a
    // requirement of "5" holds if that row's Lvl is 5 or more. A text that is no number makes
    // std::stoi throw.
    bool Holds(const QuestRequiresConfig& requirement) const {
        switch (requirement.QuestRequiresType) {
            case ActionType::QuestComplete: return Can(ActionType::QuestComplete, requirement.Requirement);
            case ActionType::PlayerLevel:
                return std::stoi(requirement.Requirement) <= GetAll<ExperienceDef>().back().Lvl;
            case ActionType::PlayerEnergy: return std::stoi(requirement.Requirement) <= Energy().MaxEnergy;
            // The player can always add pieces to the house.
            case ActionType::Buildings: return std::stoi(requirement.Requirement) > 0;
            // The tutorial hands this one out.
            default: return requirement.QuestId == "home_island_start_quest";
        }
    }

    // A quest can have several requirement and goal rows, and one that fails rules it out, so the
    // failures are gathered before anything is completed. A quest that waits for one completed
    // here therefore follows in a later round. A quest without rows would count as finished, which
    // the last test of this group excludes.
    void FinishQuests() {
        Ids unfinished;
        for (const auto& requirement : GetAll<QuestRequiresConfig>())
            if (!Holds(requirement)) unfinished.insert(requirement.QuestId);
        // A goal needs its action done on all of its ids; how often is not looked at.
        for (const auto& goal : GetAll<QuestConditionsConfig>())
            if (!std::ranges::all_of(goal.ItemIds, [&](const std::string& id) { return Can(goal.ActionType, id); }))
                unfinished.insert(goal.QuestId);
        for (const auto& quest : GetAll<QuestConfig>()) {
            if (unfinished.contains(quest.Id)) continue;
            Do(ActionType::QuestComplete, quest.Id);
            for (const auto& [item, count] : quest.QuestRewardItem) Gain(item);
        }
    }

    // What the player can do, and to what. Having an item is the pair with ActionType::Get.
    std::set<std::pair<ActionType, std::string>> _deeds;
};

TEST_F(Progression, ReachesEverythingWithoutAPurchase) {
    for (const std::string& item : Definitions::GetAllGameitemsNames())
        EXPECT_TRUE(Has(item) || item == "weapon_hand") << item;
    for (const auto& recipe : GetAll<CraftRecipe>())
        EXPECT_TRUE(Can(ActionType::Craft, recipe.ProductId)) << recipe.ProductId;
    for (const auto& recipe : GetAll<FabriqueReciepes>())
        EXPECT_TRUE(Can(ActionType::StartRecipeCraft, recipe.RecipeId)) << recipe.RecipeId;
    for (const auto& piece : GetAll<BuildItem>()) EXPECT_TRUE(Can(ActionType::Build, piece.Id)) << piece.Id;
    for (const auto& trade : GetAll<TradeConfig>()) EXPECT_TRUE(CanDeliver(trade.TradeId)) << trade.TradeId;
    for (const auto& quest : GetAll<QuestConfig>()) EXPECT_TRUE(Can(ActionType::QuestComplete, quest.Id)) << quest.Id;
}

TEST_F(Progression, LevelsPayForEveryRecipe) {
    const int topLevel = GetAll<ExperienceDef>().back().Lvl;
    int cost = 0;
    for (const auto& recipe : GetAll<CraftRecipe>()) {
        EXPECT_LE(recipe.RequiredLevel, topLevel) << recipe.ProductId;
        // Recipes that are open from the start cost nothing. With a top level of 30, the others
        // together may cost 29 at most.
        if (!recipe.IsOpened) cost += recipe.OpenCost;
    }
    EXPECT_LE(cost, topLevel - 1) << "each level after the first brings one point";
}

TEST_F(Progression, NoQuestStartsDuringTheTutorial) {
    // Equal sets mean that each quest has at least one condition row and one requirement row, and
    // that no row names an unknown quest.
    const Ids quests = IdsOf<QuestConfig>(&QuestConfig::Id);
    EXPECT_EQ(IdsOf<QuestConditionsConfig>(&QuestConditionsConfig::QuestId), quests);
    EXPECT_EQ(IdsOf<QuestRequiresConfig>(&QuestRequiresConfig::QuestId), quests);

    // Adds the last level's XpAbs in one go; even then the list of active quests must stay empty.
    core->Get<ExperienceModule>().AddExp(GetAll<ExperienceDef>().back().XpAbs);
    EXPECT_THAT(core->Get<QuestModule>().GetActiveQuests(), IsEmpty());
}

} // namespace
} // namespace mt::test
