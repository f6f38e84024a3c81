/*
 * Follows a craft job from its start to its product, and recipes from locked to open and back.
 * Items are put into the inventory, Craft starts a job, and CompleteCraft either swaps the
 * ingredients for the product or drops the job. Events go into the fixture's list of what was
 * heard, where their order can be checked together with the inventory and the statistics.
 */
#include "rules/ItemsTest.h"
#include "rules/crafting/CraftModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/SkillpointsModule.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Optional;

class Crafting : public ItemsTest {
protected:
    CraftModule& Craft() const { return Get<CraftModule>(); }
    int Points() const { return static_cast<int>(Get<SkillpointsModule>().GetPoints()); }

    // Subscribes to the module of the present core, so call it after any Reload. What happened
    // before the call is not heard.
    void ListenToCraft() {
        Craft().OnOpenRecipe.Add(this, [this](std::string_view id) { heard.push_back(fmt::format("open {}", id)); });
        Craft().OnWatch.Add(this, [this](std::string_view id) { heard.push_back(fmt::format("watch {}", id)); });
        Craft().OnCompleteCraft.Add(this, [this] { heard.emplace_back("complete"); });
        Craft().OnReset.Add(this, [this] { heard.emplace_back("reset"); });
    }
};

// With 5 grass one job is started, and a second Craft does not displace it. The grass stays at 5
// until the job completes and then falls to 2.
TEST_F(Crafting, AJobTakesItsIngredientsOnlyAtTheEnd) {
    Inventory().Add("res_grass", 2);
    Craft().Craft("res_rope");
    EXPECT_FALSE(Craft().CompleteCraft()) << "too little grass to start";

    for (const char* item : {"res_grass", "res_wood", "res_stone"}) Inventory().Add(item, 3);
    Craft().Craft("res_rope");
    Craft().Craft("tool_axe");
    Reload();
    EXPECT_THAT(Craft().GetState().ActiveProcess, Optional(FieldsAre("res_rope", Now(), Now() + 2 * Second)));
    EXPECT_EQ(Inventory().Count("res_grass"), 5);

    ListenToCraft();
    // Does nothing while a job is active: no "reset" is heard, and the job can still be completed.
    Craft().Reset();
    EXPECT_TRUE(Craft().CompleteCraft());
    EXPECT_FALSE(Craft().CompleteCraft());
    EXPECT_THAT(Heard(), ElementsAre("complete"));
    EXPECT_EQ(Contents(InventoryId), "res_grass 2, res_wood 3, res_stone 3, res_rope 2");
    // Units are counted, not jobs: one job makes 2 ropes.
    EXPECT_EQ(Counted(ActionType::Craft, "res_rope"), 2);
}

// The axe needs 2 stones and 1 is left. The 3 wood must stay too, as ingredients are taken
// together or not at all.
TEST_F(Crafting, AJobWhoseIngredientHasGoneEndsAndTakesNothing) {
    Inventory().Add("res_wood", 3);
    Inventory().Add("res_stone", 2);
    Craft().Craft("tool_axe");
    Inventory().Remove("res_stone", 1);

    ListenToCraft();
    EXPECT_FALSE(Craft().CompleteCraft());
    EXPECT_TRUE(Craft().CanReset());
    EXPECT_EQ(Contents(InventoryId), "res_wood 3, res_stone 1");
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(Counted(ActionType::Craft, "tool_axe"), 0);
}

// The job takes 3 of 4 grass, so that slot stays in use. Of the 2 ropes one fills the stack of 9
// and the other goes to the mail.
TEST_F(Crafting, AProductThatNoLongerFitsGoesToTheInbox) {
    Inventory().Add("res_grass", 4);
    Inventory().Add("res_rope", 9);
    Craft().Craft("res_rope");
    LeaveFreeSlots(0);

    EXPECT_TRUE(Craft().CompleteCraft());
    EXPECT_EQ(Inventory().Count("res_rope"), 10);
    EXPECT_EQ(Get<MailStorageModule>().GetItemCountByID("res_rope"), 1);
    EXPECT_EQ(Counted(ActionType::Craft, "res_rope"), 2);
}

// With 4 grass, one would remain and hold its slot, so the job is refused. With 3 the slot comes
// free for the ropes.
TEST_F(Crafting, RoomCountsOnStacksThatTheIngredientsEmpty) {
    Inventory().Add("res_grass", 4);
    LeaveFreeSlots(0);
    Craft().Craft("res_rope");
    EXPECT_FALSE(Craft().GetState().ActiveProcess);
    Inventory().Remove("res_grass", 1);
    EXPECT_TRUE(Craft().CanPlaceInInventory(*Craft().GetDefinitionById("res_rope")));

    // Pistols do not stack, so each needs a slot. Two ingredients of one unit make room for two
    // pistols but not for a third.
    CraftRecipe pistols{"firearm_handmade_pistol_iron", 2, {{"tool_axe", 1}, {"weapon_spear", 1}}};
    EXPECT_TRUE(Craft().CanPlaceInInventory(pistols));
    pistols.Count = 3;
    EXPECT_FALSE(Craft().CanPlaceInInventory(pistols));
}

TEST_F(Crafting, RecipesOpenForPointsThatAResetGivesBack) {
    ListenToCraft();
    EXPECT_EQ(ErrorOf([&] { Craft().OpenRecipe("tool_axe"); }), "Not enough points");
    EXPECT_EQ(ErrorOf([&] { Craft().MarkAsWatched("x"); }), "Not found recipe with id:x");

    // 100 points of experience reach level 2, which brings the one skill point that the axe costs.
    Get<ExperienceModule>().AddExp(100);
    // Opening the axe again, or the rope that is open from the start, costs nothing and raises no
    // event.
    for (const char* id : {"tool_axe", "tool_axe", "res_rope"}) Craft().OpenRecipe(id);
    for (const char* id : {"tool_axe", "bag_small"}) Craft().MarkAsWatched(id);
    EXPECT_THAT(Heard(), ElementsAre("open tool_axe", "watch tool_axe"));
    EXPECT_EQ(Points(), 0);
    EXPECT_TRUE(Craft().HasSpentSkillPoints());

    Craft().Reset();
    EXPECT_THAT(Heard(), ElementsAre("reset"));
    EXPECT_EQ(Points(), 1);
    // Recipes that the design opens stay open; the axe loses both of its flags.
    EXPECT_TRUE(Craft().IsRecipeOpened("res_rope"));
    EXPECT_THAT(*Craft().GetState().GetState("tool_axe"), FieldsAre(testing::_, false, false));
}

// The new design has no rope recipe, so its state and the running job are gone after the reload.
// The axe is still open because the save says so, and the order is that of the new records.
TEST_F(Crafting, TheBookFollowsChangedDesignData) {
    Get<SkillpointsModule>().AddPoints(1);
    Craft().OpenRecipe("tool_axe");
    Inventory().Add("res_grass", 3);
    Craft().Craft("res_rope");
    design.Set("CraftRecipe", R"({"ProductId": "trinket", "IsOpened": true}, {"ProductId": "tool_axe"})");
    Reload();

    std::vector<std::string_view> opened;
    for (const RecipeState& state : Craft().GetState().RecipeStates)
        if (state.IsOpened) opened.push_back(state.RecipeId());
    EXPECT_THAT(opened, ElementsAre("trinket", "tool_axe"));
    EXPECT_FALSE(Craft().CompleteCraft());
    EXPECT_TRUE(Craft().CanReset());
}

} // namespace
} // namespace mt::test
