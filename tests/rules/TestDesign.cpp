/*
 * Keeps one JSON list of record groups, each a type name with its data, and hands it to the game's
 * design catalogue whenever a test changes it. The constructor parses the built-in text into
 * _entries; Add and Set then edit that copy in place through DataOf. Each of these ends in
 * Publish, which sends the whole list again, first as a resource and then to Definitions, so both
 * get the same text. Maps of islands take another path: SetMap gives them straight to Resources,
 * and _entries knows nothing of them.
 */
#include "rules/TestDesign.h"

#include "engine/base/Resources.h"
#include "rules/design/Definitions.h"

namespace mt::test {
namespace {

/// All that a new game needs, and one or two of everything else.
constexpr std::string_view StandardDesign = R"([
{"TypeName": "ConcreteSharedLogic.src.Items.GameItem", "Data": [
    {"Id": "trinket", "StackSize": 5}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.ResourceGameItem", "Data": [
    {"Id": "res_wood", "StackSize": 10, "BaseFuelTime": 100},
    {"Id": "res_stone", "StackSize": 10},
    {"Id": "res_grass", "StackSize": 10, "BaseFuelTime": 25},
    {"Id": "res_rope", "StackSize": 10},
    {"Id": "res_plank", "StackSize": 10},
    {"Id": "res_ore", "StackSize": 20},
    {"Id": "res_ingot", "StackSize": 20},
    {"Id": "res_scrap_copper", "StackSize": 10},
    {"Id": "res_empty_flask", "StackSize": 5}]},
{"TypeName": "ConcreteSharedLogic.src.Items.ToolsGameItem", "Data": [
    {"Id": "weapon_hand", "StackSize": 1, "Damage": 2, "Ats": 1, "Durability": 1},
    {"Id": "tool_axe", "StackSize": 1, "Damage": 10, "Ats": 0.5, "Durability": 100, "ToolType": "tool_axe"},
    {"Id": "weapon_spear", "StackSize": 1, "Damage": 15, "Ats": 2, "Durability": 40, "ToolType": "weapon"},
    {"Id": "firearm_handmade_pistol_iron", "StackSize": 1, "Damage": 30, "Ats": 2, "Durability": 20}]},
{"TypeName": "ConcreteSharedLogic.src.Items.ArmorDef", "Data": [
    {"Id": "armor_hat_copper", "StackSize": 1, "Type": "helm", "Armor": 4, "Durability": 50, "MoveSpeed": -5},
    {"Id": "armor_shirt_copper", "StackSize": 1, "Type": "shirt", "Armor": 7, "Durability": 50, "MoveSpeed": 0},
    {"Id": "armor_pants_copper", "StackSize": 1, "Type": "pants", "Armor": 3, "Durability": 50, "MoveSpeed": 0},
    {"Id": "armor_boots_copper", "StackSize": 1, "Type": "boots", "Armor": 6, "Durability": 50, "MoveSpeed": 10}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.BagDef", "Data": [
    {"Id": "bag_small", "StackSize": 1, "Capacity": 5},
    {"Id": "bag_large", "StackSize": 1, "Capacity": 10}]},
{"TypeName": "ConcreteSharedLogic.src.Items.Consumables", "Data": [
    {"Id": "food_meat_fried", "StackSize": 10, "Hunger": 30, "Health": 10},
    {"Id": "food_water", "StackSize": 5, "Thirst": 40}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.CoinsDef", "Data": [
    {"Id": "coins", "StackSize": 100}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.BlackMarkDef", "Data": [
    {"Id": "blackMark", "StackSize": 10}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.LootBoxItem", "Data": [
    {"Id": "lootbox", "StackSize": 5}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.QuestItemDef", "Data": [
    {"Id": "quest_gear", "StackSize": 5}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.FurnituresItems", "Data": [
    {"Id": "furniture_box_copper", "StackSize": 1, "Type": "box", "Slots": 10},
    {"Id": "furniture_smelter", "StackSize": 1, "Type": "oven", "BurningSpeed": 1},
    {"Id": "furniture_sawmill", "StackSize": 1, "Type": "factory"},
    {"Id": "furniture_garden", "StackSize": 1, "Type": "factory"},
    {"Id": "decor_table_wood", "StackSize": 1, "Type": "decor"}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.CraftRecipe", "Data": [
    {"ProductId": "res_rope", "Count": 2, "Requirements": {"res_grass": 3}, "CraftTimeInSeconds": 2, "IsOpened": true},
    {"ProductId": "tool_axe", "Count": 1, "Requirements": {"res_wood": 3, "res_stone": 2}, "CraftTimeInSeconds": 5,
     "OpenCost": 1, "RequiredLevel": 2},
    {"ProductId": "bag_small", "Count": 1, "Requirements": {"res_rope": 4}, "CraftTimeInSeconds": 30, "OpenCost": 2,
     "RequiredLevel": 3}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.FabriqueReciepes", "Data": [
    {"RecipeId": "smelt_ore", "ProductId": "res_ingot", "FactoryID": "furniture_smelter", "Count": 1,
     "Requirements": {"res_ore": 1}, "CraftTimeInSeconds": 60},
    {"RecipeId": "saw_wood", "ProductId": "res_plank", "FactoryID": "furniture_sawmill", "Count": 1,
     "Requirements": {"res_wood": 1}, "CraftTimeInSeconds": 60}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.PreBuilds", "Data": [
    {"Id": "broken_smelter", "DropID": "drop_stone", "ProductID": "furniture_smelter"},
    {"Id": "broken_sawmill", "DropID": "drop_wood", "ProductID": "furniture_sawmill"}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.RootDiceDef", "Data": [
    {"DropId": "drop_wood", "Slots": ["tier_wood"], "Weight": 1},
    {"DropId": "drop_stone", "Slots": ["tier_stone"], "Weight": 1},
    {"DropId": "drop_lootbox", "Slots": ["tier_lootbox"], "Weight": 1}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.TierDiceDef", "Data": [
    {"TierId": "tier_wood", "BlockId": "block_wood", "Weight": 1},
    {"TierId": "tier_stone", "BlockId": "block_stone", "Weight": 1},
    {"TierId": "tier_lootbox", "BlockId": "block_lootbox", "Weight": 1}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.BlockDiceDef", "Data": [
    {"BlockId": "block_wood", "Id": "res_wood", "Count": 3, "Weight": 1},
    {"BlockId": "block_stone", "Id": "res_stone", "Count": 2, "Weight": 1},
    {"BlockId": "block_lootbox", "Id": "lootbox", "Count": 1, "Weight": 1}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.ExperienceDef", "Data": [
    {"Lvl": 1, "XpAbs": 0},
    {"Lvl": 2, "XpAbs": 100},
    {"Lvl": 3, "XpAbs": 300},
    {"Lvl": 4, "XpAbs": 600},
    {"Lvl": 5, "XpAbs": 1000}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.TradeConfig", "Data": [
    {"TradeId": "drop_wood", "MinLevel": 1, "MaxLevel": 5, "RewardID": "drop_lootbox"}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.Island", "Data": [
    {"Id": "region1_home", "SceneName": "HomeLocation", "Region": "FirstRegion", "Enabled": true},
    {"Id": "region1_grove", "SceneName": "Grove", "Region": "FirstRegion", "Enabled": true},
    {"Id": "region1_trader", "SceneName": "Trader", "Region": "FirstRegion", "IslandType": "TraderIsland"},
    {"Id": "region2_cliffs", "SceneName": "Cliffs", "Region": "SecondRegion", "Requirements": {"res_wood": 2}}]},
{"TypeName": "ConcreteSharedLogic.src.Items.Route", "Data": [
    {"From": "region1_home", "To": "region1_grove", "Distance": 900, "EnergyNeeded": 10},
    {"From": "region1_home", "To": "region1_trader", "Distance": 450, "EnergyNeeded": 5},
    {"From": "region1_grove", "To": "region2_cliffs", "Distance": 1800, "EnergyNeeded": 20}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.RandomIslandConfig", "Data": [
    {"IslandName": "region1_trader", "LifeTime": 600, "CanReachInTime": true}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.IslandPrefabs", "Data": [
    {"Id": "palm", "DropId": "drop_wood", "ChopCount": 3, "ExpForChop": 2, "DurabilityCost": 1}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.IslandChests", "Data": [
    {"Id": "crate", "DropTableID": "drop_stone", "Slots": 4}]},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.AggroMobs", "Data": []},
{"TypeName": "ConcreteSharedLogic.src.Items.BuildItem", "Data": []},
{"TypeName": "ConcreteSharedLogic.src.Items.ConditionConfig", "Data": []},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.DailyRewardConfig", "Data": []},
{"TypeName": "ConcreteSharedLogic.src.Items.LootboxConfig", "Data": []},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.MobsDef", "Data": []},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.PushConfig", "Data": []},
{"TypeName": "ConcreteSharedLogic.src.Items.QuestConditionsConfig", "Data": []},
{"TypeName": "ConcreteSharedLogic.src.Items.QuestConfig", "Data": []},
{"TypeName": "ConcreteSharedLogic.src.Items.QuestRequiresConfig", "Data": []},
{"TypeName": "ConcreteSharedLogic.src.Items.ShopResource", "Data": []},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.SpecialOfferConditionConfig", "Data": []},
{"TypeName": "SharedLogic.ConcreteSharedLogic.src.Items.SpecialOfferConfig", "Data": []}
])";

// The brackets turn a loose run of objects into an array, so one record and several are read the
// same way: {"Id": "a"}, {"Id": "b"} becomes an array of two. An empty text becomes an empty
// array.
Json ParseRecords(std::string_view records) { return Json::Parse(fmt::format("[{}]", records), "test design"); }

} // namespace

// Each instance parses the built-in text afresh, so what one test adds is not in the _entries of
// the next. Publishing here matters for RulesTest: it declares its design before its core, so the
// data is in place by the time the constructor's body creates the game.
TestDesign::TestDesign() : _entries(Json::Parse(StandardDesign, "test design")) { Publish(); }

// Records are appended without a look at their ids, so one that repeats an id stands beside the
// earlier one; Set is the way to replace. Modules that have already read their definitions are not
// told of the change, so call this before they are first used, or reload the game afterwards.
void TestDesign::Add(std::string_view type, std::string_view records) {
    // All the records are parsed before the first is appended, so _entries is not touched until
    // the whole text has been read.
    const Json added = ParseRecords(records);
    // The group is looked up for each record. An unknown type therefore throws at the first one,
    // before anything is appended or published, while an empty text leads to no lookup at all.
    for (const Json& record : added.Items()) DataOf(type).Add(record);
    // One call after the loop is enough, as the whole list is sent at once. Without it the change
    // would stay in _entries and the game would go on with the old data.
    Publish();
}

// The other types keep their records, but everything of this type goes, including what other
// groups refer to by id. A test that sets FurnituresItems to a smelter alone, for example, leaves
// the recipe saw_wood pointing at a furniture_sawmill that has no definition.
void TestDesign::Set(std::string_view type, std::string_view records) {
    // Only the items are cleared: the group and its full type name stay, so that Add can find it
    // again. An empty text for the records thus leaves the type with none.
    DataOf(type).Items().clear();
    Add(type, records);
}

// The scene is the SceneName of an island and not its Id: for region1_grove it is "Grove", which
// gives the resource Def/IslandsMaps/Grove. The map is passed on as text and is not parsed here,
// so a mistake in it does not show in this call.
void TestDesign::SetMap(std::string_view scene, std::string_view map) {
    Resources::Provide(fmt::format("Def/IslandsMaps/{}", scene), std::string(map));
}

// Returns a reference into _entries, so what the callers append or clear there is what Publish
// sends next. The simple name is compared together with the dot before it, because some names end
// in others: "GameItem" alone would also fit ResourceGameItem and ToolsGameItem, but ".GameItem"
// does not.
Json& TestDesign::DataOf(std::string_view type) {
    for (Json& entry : _entries.Items())
        if (entry["TypeName"].AsText().ends_with(fmt::format(".{}", type))) return *entry.Find("Data");
    // A type has to have a group in the built-in text, even an empty one, to be found. That is why
    // types without records, such as QuestConfig, are listed there with an empty Data: a test can
    // then add to them.
    throw Error("{} is no record type", type);
}

// Changes what the whole process sees, not this object, which is why it can be const. It has to
// run after every edit of _entries.
void TestDesign::Publish() const {
    const std::string text = _entries.ToText();
    // The catalogue's text and the maps calculated from it must come from the same data, so both
    // calls get the one string made above.
    Resources::Provide("Def/Export", text);
    Definitions::UpdateCalcMaps(text);
}

} // namespace mt::test
