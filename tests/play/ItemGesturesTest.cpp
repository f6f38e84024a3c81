/*
 * Tries the finger gestures on item cells: long presses, taps, double taps, and drags that end
 * well, badly or not at all. The pockets are filled in the save, a screen is opened, and gestures
 * are sent to cells by their control names. A whole gesture goes through Tap, Hold or Drag, while
 * Carry leaves the finger down so that something can happen in the middle. Outcomes are read from
 * the rules, and the number of views on the canvas tells whether a carried icon is left over.
 */
#include "app/SceneLoader.h"
#include "play/ItemScreens.h"
#include "rules/items/EquipmentModule.h"
#include "screens/cells/InventoryElement.h"
#include "screens/inventory/EquipmentSlot.h"

namespace mt::test {
namespace {

using namespace InputEvents;

void OpenInventory(Game& game) {
    game.Press(Key::I);
    // Also keeps the first tap of a test from being taken for the second of a double tap.
    game.Seconds(0.4f);
}

/// Starts a drag with finger 0, and keeps it down over the target.
void Carry(Game& game, const Target& from, const Target& to) {
    // Both points are found before the finger goes down, so nothing that the drag changes can move
    // its target. The caller has to send FingerUp{0} to end it.
    const Vec2 start = game.Aim(from), end = game.Aim(to);
    game.Send(FingerDown{0, start});
    game.Send(FingerMove{0, end});
}

int ViewCount() { return SimpleUI::GetCanvas().Owner().ChildCount(); }
bool Wears(EquipType type, std::string_view id) { return Rules<EquipmentModule>().GetEquip(type)->Holds(id); }

// While an item is carried these are the slots that would accept it, and after the drop there are
// none.
std::vector<EquipType> MarkedSlots() {
    std::vector<EquipType> marked;
    for (const Ref<EquipmentSlot>& slot : Scene::FindAll<EquipmentSlot>())
        if (slot->GetSelected()) marked.push_back(slot->Type());
    return marked;
}

TEST(ItemGestures, ALongPressShowsTheHintAndEverySecondTapDeselects) {
    Game game(WithPockets({{"res_wood", 3}}));
    OpenInventory(game);
    const auto& cell = FindControl("Pockets/Cell0")->Require<InventoryElement>();
    bool hinted = false;
    const Tracked timer;
    // Hold returns only when the finger is up again, so the look at the hint is set for 0.45
    // seconds, within the press of 0.6.
    CallLater(&timer, 0.45f, [&] { hinted = IsTextShown(Localize("res_wood_description")); });
    game.Hold("Pockets/Cell0", 0.6f);
    EXPECT_TRUE(hinted);
    EXPECT_FALSE(IsTextShown(Localize("res_wood_description")));

    // The long press has already selected the cell, so the first check expects true. Each tap then
    // turns it over, and the pause before it keeps two taps from making a double one.
    for (const bool selected : {true, false, true}) {
        EXPECT_EQ(cell.GetSelected(), selected);
        game.Seconds(0.4f);
        game.Tap("Pockets/Cell0");
    }
}

TEST(ItemGestures, ACellChosenBeforeTheScreenClosedIsChosenAgainByOneTap) {
    Game game(WithPockets({{"food_banana", 3}}));
    OpenInventory(game);
    game.Tap("Pockets/Cell0");
    game.Press(Key::Escape);
    game.Seconds(0.4f);
    OpenInventory(game);
    // If the choice had outlived the screen, this tap would deselect the cell and Use would eat
    // nothing.
    game.Tap("Pockets/Cell0");
    EXPECT_TRUE(FindControl("Pockets/Cell0")->Require<InventoryElement>().GetSelected());
    game.Tap("Use");
    EXPECT_EQ(Carried("food_banana"), 2);
}

TEST(ItemGestures, EquipmentGoesOnlyWhereItFits) {
    using enum EquipType;
    Game game(WithPockets({{"bag_grass", 1}, {"tool_axe_stone", 1}, {"food_banana", 4}, {"res_wood", 2}}));
    OpenInventory(game);
    Carry(game, Pocket("tool_axe_stone"), "Weapon");
    EXPECT_THAT(MarkedSlots(), testing::UnorderedElementsAre(weapon, fastslot));
    game.Send(FingerUp{0});
    EXPECT_THAT(MarkedSlots(), testing::IsEmpty());

    game.Drag("Weapon", "Quick");
    EXPECT_TRUE(Wears(fastslot, "tool_axe_stone"));
    game.Drag("Quick", "Weapon");
    // The fast slot is empty at this point, so the double tap puts the bananas there.
    DoubleTap(game, Pocket("food_banana"));
    // None of these three drags may change anything: each would swap bananas or wood into the
    // weapon slot, where they do not fit.
    game.Drag("Weapon", "Quick");
    game.Drag("Quick", "Weapon");
    game.Drag("Weapon", Pocket("res_wood"));
    EXPECT_TRUE(Wears(weapon, "tool_axe_stone"));
    EXPECT_TRUE(Wears(fastslot, "food_banana"));
    DoubleTap(game, "Weapon");
    EXPECT_EQ(Carried("tool_axe_stone"), 1);

    game.Drag(Pocket("res_wood"), "Bag/Cell0");
    // Refused while the wood lies in the bag. Once that is back in a pocket the same drag works,
    // and the cells of the bag disappear with it.
    game.Drag("Backpack", "Pockets/Cell9");
    EXPECT_TRUE(Wears(bag, "bag_grass")) << "it is not empty";
    game.Drag("Bag/Cell0", "Pockets/Cell8");
    game.Drag("Backpack", "Pockets/Cell9");
    EXPECT_EQ(Carried("bag_grass"), 1);
    EXPECT_FALSE(FindControl("Bag/Cell0"));
}

TEST(ItemGestures, InALongChestASteepMoveScrollsAndAFlatOneDrags) {
    Game game(WithPockets({{"tool_axe_stone", 9}}));
    const auto& chest = PlaceChest({{"res_wood", 5}, {"res_stone", 5}}, 60);
    OpenByUsing(game, chest);
    const auto list = FindControl("Content/Cell0")->GetInParents<ScrollView>();

    // With nine axes in the pockets Cell9 is the last free one, so the wood fills them up, and
    // TakeAll later finds no room for the stone.
    game.Drag("Content/Cell0", "Pockets/Cell9");
    EXPECT_EQ(Carried("res_wood"), 5);
    EXPECT_EQ(list->Offset(), 0);
    const Vec2 stone = game.Aim("Content/Cell1");
    // 10 across and 60 along the list is steep, so the list scrolls and the stone stays where it
    // is.
    game.DragAt(stone, stone + Vec2(10, 60));
    EXPECT_GT(list->Offset(), 0);

    game.Tap("TakeAll");
    game.Seconds(0.5f);
    EXPECT_TRUE(IsTextShown(Localize("inventory_is_full")));
    EXPECT_EQ(Rules<StoragesModule>().Count(chest.Id, "res_stone"), 5);
    CheckScreen("chest-full", LanguageType::en);

    game.Press(Key::Escape);
    OpenByUsing(game, chest);
    EXPECT_EQ(list->Offset(), 0) << "a chest opens at its top";
}

TEST(ItemGestures, ADragThatIsCutShortMovesNothing) {
    Game game(WithPockets({{"res_wood", 3}, {"res_stone", 3}, {"armor_hat_cloth", 1}}));
    OpenInventory(game);
    DoubleTap(game, Pocket("armor_hat_cloth"));
    const int views = ViewCount();

    Carry(game, "Helm", Pocket("res_wood"));
    EXPECT_EQ(ViewCount(), views + 1);
    // Breaks the hat while it is being carried. The icon must go at once, and lifting the finger
    // afterwards must find nothing to drop.
    Rules<EquipmentModule>().ProccedDamage(1e6f);
    game.Frames(1);
    EXPECT_EQ(ViewCount(), views) << "the hat has broken";
    game.Send(FingerUp{0});

    Carry(game, "Pockets/Cell0", "Pockets/Cell9");
    game.Send(FingerDown{1, game.Aim("Pockets/Cell1")});
    game.Send(FingerMove{1, game.Aim("Pockets/Cell8")});
    game.Send(FingerUp{1});
    EXPECT_EQ(Pocket("res_stone"), "Pockets/Cell1") << "a second finger is ignored";
    // Closes the screen with finger 0 still down. The late FingerUp belongs to no drag any more,
    // so the wood stays in its cell.
    game.Press(Key::Escape);
    game.Send(FingerUp{0});
    EXPECT_EQ(ViewCount(), views);

    OpenInventory(game);
    // The icon in the cell must be visible again after the broken-off drag.
    EXPECT_TRUE(FindControl("Pockets/Cell0")->Require<InventoryElement>().Icon().drawn);
    Carry(game, "Pockets/Cell0", "Pockets/Cell9");
    // The scene goes away in the middle of a drag, and further down the whole game does. The last
    // check, wood still in Cell0, covers all of these.
    SceneLoader::FullReload();
    game.Send(FingerUp{0});
    game.WaitForArrival();

    OpenInventory(game);
    Carry(game, "Pockets/Cell0", "Pockets/Cell9");
    game.Restart();
    EXPECT_EQ(Pocket("res_wood"), "Pockets/Cell0");
}

TEST(ItemGestures, DeletingSparesWhatCameIntoTheSlotDuringTheQuestion) {
    Game game(WithPockets({{"res_grass", 3}}));
    game.Press(Key::K);
    game.Tap("res_rope");
    game.Tap("Make");
    game.Press(Key::Escape);
    OpenInventory(game);
    game.Tap("Pockets/Cell0");
    game.Tap("Buttons/Delete");
    // The rope takes all 3 grass, so the cell that the question was asked about empties and the
    // rope lands in it. Yes must then delete nothing.
    game.WaitUntil([] { return Pocket("res_rope") == "Pockets/Cell0"; }, 3);
    game.Tap("Yes");
    EXPECT_EQ(Carried("res_rope"), 1);
}

} // namespace
} // namespace mt::test
