/*
 * Keeps health, hunger and thirst and pushes an event for each change. Both kinds of damage end in
 * `SetHealthAfterDamage`, which also handles death: the player is filled up again on the spot.
 * Both ways of eating go through `Consume` and then `CheckBottle`, and differ in who takes the
 * unit out of its slot.
 */
#include "rules/player/PlayerStatsModule.h"

#include <algorithm>

#include "rules/design/Definitions.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/player/TutorialModule.h"

namespace mt {
namespace {

void Restore(float& stat, int amount) { stat = std::min(stat + static_cast<float>(amount), PlayerStats::Full); }

} // namespace

void PlayerStatsModule::ChangeName(std::string_view name) {
    State.Name = name;
    PushEvent(PlayerStatsNameChangedEvent{});
}

bool PlayerStatsModule::ProceedDamage(float damage) {
    const float taken = Get<EquipmentModule>().ProccedDamage(damage);
    const float health = State.Health - taken;
    // During the tutorial, a hit of 25 on 30 health gives 20 instead of 5, so it cannot kill.
    return SetHealthAfterDamage(Get<TutorialModule>().IsTutorialCompleted() ? health
                                                                            : std::max(health, TutorialHealthFloor));
}

bool PlayerStatsModule::ProceedCrystalDamage(float damage) { return SetHealthAfterDamage(State.Health - damage); }

void PlayerStatsModule::AddHunger(float value) {
    // Stopping at exactly 0 is what lets `IsStarved` compare with ==.
    State.Hunger = std::max(State.Hunger + value, 0.0f);
    PushEvent(PlayerStatsNeedsChangedEvent{});
    if (IsStarved()) PushEvent(PlayerStatsStarvedEvent{});
}

void PlayerStatsModule::AddThirst(float value) {
    State.Thirst = std::max(State.Thirst + value, 0.0f);
    PushEvent(PlayerStatsNeedsChangedEvent{});
    if (IsDehydrated()) PushEvent(PlayerStatsDehydratedEvent{});
}

void PlayerStatsModule::Reset() {
    State.Hunger = State.Thirst = State.Health = PlayerStats::Full;
    PushEvent(PlayerStatsHealthChangedEvent{});
    PushEvent(PlayerStatsNeedsChangedEvent{});
}

void PlayerStatsModule::UseConsumables(int storageId, int slotIndex) {
    auto& storages = Get<StoragesModule>();
    const SharedStack slot = storages.GetAt(storageId, slotIndex);
    // Looked up while the slot still names its item, as the removal below may empty it.
    const auto& food = Definitions::Require<Consumables>(slot->ItemId());
    // Ids 0 and 1, the inventory and the equipment, lie below the first registered id.
    const bool isCarried = storageId < StoragesModule::FirstRegisteredId;
    // Must be read before the unit is removed. A unit eaten straight from a container never passes
    // through the inventory, so its `Get` is counted here.
    const bool isNew = !isCarried && slot->CollectedCount == 0;

    storages.RemoveOneAt(storageId, slotIndex);
    if (isNew) Get<StatisticModule>().StoreStatitic(ActionType::Get, food.Id, 1);
    Consume(food);

    // No slot of the equipment is for a flask, and a corpse may have gone with its last item.
    CheckBottle(food, storages.Contains(storageId) ? storageId : PlayerInventoryModule::PlayerInventoryId);
}

void PlayerStatsModule::UseConsumableFromFastUsage(std::string_view itemId) {
    const auto& food = Definitions::Require<Consumables>(itemId);
    Consume(food);
    CheckBottle(food, PlayerInventoryModule::PlayerInventoryId);
}

void PlayerStatsModule::AfterSetState() {
    // A state saved with no health left would otherwise load a dead player. No death is announced
    // for it.
    if (State.Health <= 0) Reset();
}

bool PlayerStatsModule::SetHealthAfterDamage(float health) {
    State.Health = health;
    // A fatal hit pushes this event twice: here for the value at or below 0, and again from
    // `Reset`.
    PushEvent(PlayerStatsHealthChangedEvent{});
    if (State.Health > 0) return false;
    // Comes before the death event, whose listeners may count on full stats.
    Reset();
    PushEvent(PlayerStatsDieEvent{});
    return true;
}

void PlayerStatsModule::Consume(const Consumables& food) {
    Restore(State.Health, food.Health);
    PushEvent(PlayerStatsHealthChangedEvent{});
    Restore(State.Hunger, food.Hunger);
    Restore(State.Thirst, food.Thirst);
    PushEvent(PlayerStatsNeedsChangedEvent{});
    Get<StatisticModule>().StoreStatitic(ActionType::Use, food.Id, 1);
}

void PlayerStatsModule::CheckBottle(const Consumables& food, int storageId) {
    // The count that `Add` returns is not used, so the drink has its effect whether or not the
    // flask finds room.
    if (food.Id == "food_water") Get<StoragesModule>().Add(storageId, "res_empty_flask", 1);
}

} // namespace mt
