/*
 * Checks what happens when items are worn, held, used up or broken, and which events tell of it.
 * Items go from the inventory through ItemsUsingModule or straight through Equipment, which
 * changes places between slots, works out the stats and wears the pieces down. Heard gives the
 * events since the last call and clears them, so a test calls it before the part it wants to
 * watch. Order matters in these lists, as listeners see the events in that sequence.
 */
#include "rules/ItemsTest.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/items/ItemsUsingModule.h"
#include "rules/player/PlayerStatsModule.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Listens to the equipment events from the start, so those raised while a test is still preparing
// its items are recorded too.
class Gear : public ItemsTest {
protected:
    Gear() {
        Listen<WeaponChangeEvent, ArmorChangeEvent, BugChangeEvent, FastUsageSlotChangeEvent, SomethingBrokenEvent>();
    }

    /// Gives the slot that it lands in.
    int Give(std::string_view item, int count = 1) {
        Inventory().Add(item, count);
        return Inventory().GetIndexOf(item);
    }
    // Puts new items into the inventory and uses the slot they landed in. Using takes one unit, so
    // a larger count leaves the rest in the slot.
    void Use(std::string_view item, int count = 1) { Get<ItemsUsingModule>().UseItem(InventoryId, Give(item, count)); }
    int DurabilityOf(EquipType type) const { return Equipment().GetEquip(type)->Durability(); }
};

TEST_F(Gear, ArmourSlowsOrSpeedsAndSoftensHits) {
    EXPECT_EQ(Equipment().ProccedDamage(12), 12);
    EXPECT_THAT(Heard(), IsEmpty());

    Use("armor_hat_copper");
    Use("armor_boots_copper");
    // The stats must come out right after loading as well, from the pieces that are worn.
    Reload();
    EXPECT_EQ(Equipment().GetPlayerSpeedStat(), 5);
    EXPECT_EQ(Equipment().NormalizedSpeed(), 0.0625f);
    EXPECT_EQ(Equipment().GetArmorStat(), 10);

    int left = 100;
    // The two pieces together lose one point for every 5 damage begun: 12 / 5 = 2.4 costs 3,
    // exactly 5 costs 1 and 5.1 already costs 2. The wear follows the incoming damage, not the
    // softened one.
    for (const auto& [damage, wear] : {std::pair(12.0f, 3), {5, 1}, {5.1f, 2}, {0, 0}, {150, 30}}) {
        EXPECT_FLOAT_EQ(Equipment().ProccedDamage(damage), damage * 2 / 3);
        EXPECT_EQ(DurabilityOf(EquipType::helm) + DurabilityOf(EquipType::boots), left -= wear) << damage;
    }
    // The hits cost 36 of the 100 points. With 64 left, neither piece may still hold 50 or more.
    EXPECT_LT(std::max(DurabilityOf(EquipType::helm), DurabilityOf(EquipType::boots)), 50) << "both take a share";
}

TEST_F(Gear, APieceStillSoftensTheHitThatBreaksIt) {
    Use("armor_boots_copper");
    Heard();
    const auto& broken = Collect<SomethingBrokenEvent>();
    // The boots alone divide damage by 1.3, and they do so even for the hit that destroys them.
    // The wear for such a hit is far beyond the range of an int, yet it must simply break the
    // piece.
    EXPECT_FLOAT_EQ(Equipment().ProccedDamage(1.3e30f), 1e30f);

    EXPECT_THAT(Heard(), ElementsAre("SomethingBrokenEvent", "ArmorChangeEvent"));
    EXPECT_THAT(broken, ElementsAre(FieldsAre("armor_boots_copper")));
    // The stats have to be worked out again after the break, or the lost boots would go on
    // protecting.
    EXPECT_EQ(Equipment().GetArmorStat(), 0);
    EXPECT_EQ(Equipment().GetPlayerSpeedStat(), 0);
}

TEST_F(Gear, OnlyAToolGoesInHandAndItWearsOut) {
    // Wood is refused without an error or an event. Attacking with the bare hand wears nothing
    // out, so that is silent as well.
    Equipment().EquipWeapon(InventoryId, Give("res_wood"));
    Equipment().ProccedAttack();
    EXPECT_THAT(Heard(), IsEmpty());

    Use("weapon_spear");
    Use("tool_axe");
    // The axe takes the place of the spear, which returns to the inventory with its durability of
    // 40.
    EXPECT_EQ(Contents(InventoryId), "res_wood 1, weapon_spear 1 @40");
    EXPECT_EQ(Counted(ActionType::Equip, "tool_axe"), 1);
    EXPECT_EQ(Equipment().GetAttackStat(), 10);
    EXPECT_EQ(Equipment().GetAttackSpeedStat(), 2);

    Heard();
    // Interacting costs the 99 points passed in, leaving 1 of 100, and raises no event as long as
    // the tool holds. The attack then takes the last point.
    Equipment().ProceedInteract(99);
    EXPECT_FLOAT_EQ(Equipment().GetMainWeaponDurabilityNormalized(), 0.01f);
    Equipment().ProccedAttack();
    EXPECT_THAT(Heard(), ElementsAre("SomethingBrokenEvent", "WeaponChangeEvent"));
    // A broken weapon leaves the bare hand, which counts as a weapon of its own with attack 2.
    EXPECT_TRUE(Equipment().IsWeaponEquiped("weapon_hand"));
    EXPECT_EQ(Equipment().GetAttackStat(), 2);
}

TEST_F(Gear, TheFastSlotChangesPlacesWithTheWeapon) {
    // With an empty slot and a bare hand there is nothing to exchange, so this call adds no event
    // to the list below.
    Equipment().UseFastUsageSlot();
    Use("tool_axe");
    Equipment().UseFastUsageSlot();
    EXPECT_THAT(Heard(), ElementsAre("WeaponChangeEvent", "FastUsageSlotChangeEvent", "WeaponChangeEvent"));
    EXPECT_TRUE(Equipment().IsWeaponInFastSlot("tool_axe"));
    EXPECT_EQ(Equipment().GetAttackStat(), 2);

    Equipment().UseFastUsageSlot();
    // The order is reversed on the way back: putting the axe away announces the slot first, taking
    // it up announces the weapon first.
    EXPECT_THAT(Heard(), ElementsAre("WeaponChangeEvent", "FastUsageSlotChangeEvent"));
    EXPECT_EQ(Equipment().GetAttackStat(), 10);
}

TEST_F(Gear, TheFastSlotServesDrinksAndRefusesWood) {
    Get<PlayerStatsModule>().AddThirst(-90);
    Equipment().EquipFastUsageSlot(InventoryId, Give("food_water", 2));
    EXPECT_EQ(ErrorOf([&] { Equipment().SwapFastUsageSlot(InventoryId, Give("res_wood")); }),
              "try to set incombatible to fast usage slot game item");

    // There are two drinks, so the third call finds the slot empty and must change nothing. Each
    // drink leaves an empty flask in the inventory.
    for (int i = 0; i < 3; ++i) Equipment().UseFastUsageSlot();
    EXPECT_EQ(Get<PlayerStatsModule>().GetThirst(), 90);
    EXPECT_EQ(Contents(InventoryId), "res_wood 1, res_empty_flask 2");
    EXPECT_EQ(Contents(EquipmentId), "");
}

TEST_F(Gear, AFirstBagIsWornAtOnceAndGivesWayOnlyWhenEmptyToABiggerOne) {
    EXPECT_EQ(Inventory().GetBagElements(), std::nullopt);
    Give("bag_small");
    EXPECT_EQ(Inventory().GetBagElements()->size(), 5u);
    EXPECT_EQ(Contents(InventoryId), "");

    // The inventory has 10 slots of its own and the bag adds those from 10 on, so slot 12 lies
    // inside the bag and makes it not empty.
    Inventory().SetAt(12, "res_wood", 1, 1, 0);
    Use("bag_large");
    // Slot 5 is empty, which means taking the bag off into it. Like the exchange before and the
    // deletion after, this is refused while the bag holds wood, so the only event comes from first
    // putting it on.
    Equipment().EquipBug(InventoryId, 5);
    Equipment().DeleteSlotitem(EquipType::bag);
    EXPECT_THAT(Heard(), ElementsAre("BugChangeEvent"));
    Reload();
    EXPECT_TRUE(Equipment().IsBugEquiped("bag_small"));
    EXPECT_EQ(Inventory().Count("res_wood"), 1);

    Inventory().RemoveAt(12);
    Equipment().EquipBug(InventoryId, 0);
    // The first call put the large bag on and left the small one in slot 0. Repeating it would go
    // back to a smaller bag, which is refused.
    Equipment().EquipBug(InventoryId, 0);
    EXPECT_EQ(Contents(InventoryId), "bag_small 1");
    // 10 own slots and 10 of the large bag, less the one taken by the small bag.
    EXPECT_EQ(Inventory().GetFreeStacksCount(), 19);

    Equipment().EquipBug(InventoryId, 15);
    EXPECT_EQ(Inventory().GetBugSize(), 10) << "a bag cannot be put into itself";
    // Slot 1 is empty and outside the bag, so here the empty bag does come off, and only the 10
    // own slots remain.
    Equipment().EquipBug(InventoryId, 1);
    EXPECT_EQ(Contents(InventoryId), "bag_small 1, bag_large 1");
    EXPECT_EQ(Inventory().GetAllElements().size(), 10u);
}

TEST_F(Gear, DeletingAPieceAnnouncesItsKind) {
    Use("tool_axe");
    Use("armor_hat_copper");
    Give("bag_small");
    Heard();
    // The fast slot is empty at this point, yet deleting from it is still announced.
    for (const EquipType type : {EquipType::helm, EquipType::weapon, EquipType::fastslot, EquipType::bag})
        Equipment().DeleteSlotitem(type);

    EXPECT_THAT(Heard(),
                ElementsAre("ArmorChangeEvent", "WeaponChangeEvent", "FastUsageSlotChangeEvent", "BugChangeEvent"));
    EXPECT_EQ(Contents(EquipmentId), "");
    EXPECT_EQ(Inventory().GetMaxCapacity(), 10);
    EXPECT_THROW(Equipment().DeleteSlotitem(EquipType{7}), Error);
}

TEST_F(Gear, CurrenciesAndLootBoxesAreCashedInAUnitAtATime) {
    Use("coins", 3);
    Use("lootbox", 2);
    // A new game has one mark, so this makes 253. The first mark used reaches the limit of 254,
    // and the second is refused.
    Get<BlackMarkModule>().AddMark(252);
    Use("blackMark");
    Use("blackMark");

    // Only one of the three coins is added to the initial 30. The loot box goes to the mail, again
    // one at a time.
    EXPECT_EQ(Get<MoneyModule>().GetMoneyAmount(), 31);
    EXPECT_EQ(Get<MailStorageModule>().GetItemCountByID("lootbox"), 1);
    EXPECT_EQ(Get<BlackMarkModule>().GetMarksAmount(), 254);
    EXPECT_EQ(Contents(InventoryId), "coins 2, lootbox 1, blackMark 1") << "the mark beyond the limit is kept";
}

TEST_F(Gear, CanUseTellsExactlyWhatHasAUse) {
    for (const char* item :
         {"tool_axe", "armor_hat_copper", "food_water", "bag_small", "coins", "blackMark", "lootbox"})
        EXPECT_TRUE(ItemsUsingModule::CanUse(item)) << item;
    for (const char* item : {"res_wood", "furniture_smelter", "quest_gear", "trinket"}) {
        EXPECT_FALSE(ItemsUsingModule::CanUse(item)) << item;
        // A refused use must not consume the item, which is why the count is checked right after
        // the error.
        EXPECT_THROW(Use(item), Error);
        EXPECT_EQ(Inventory().Count(item), 1);
    }
    // An id without any record is answered with false and not with an error.
    EXPECT_FALSE(ItemsUsingModule::CanUse("unobtainium"));
}

} // namespace
} // namespace mt::test
