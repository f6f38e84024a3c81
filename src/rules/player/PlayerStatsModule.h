#pragma once

#include <string>
#include <string_view>

#include "core/logic/ModuleBase.h"

namespace mt {

struct Consumables;

struct PlayerStatsHealthChangedEvent {};
/// The stats are full again by the time it is pushed.
struct PlayerStatsDieEvent {};
/// These two come with every change that leaves the value at 0.
struct PlayerStatsStarvedEvent {};
struct PlayerStatsDehydratedEvent {};
struct PlayerStatsNameChangedEvent {};
/// Hunger or thirst has changed.
struct PlayerStatsNeedsChangedEvent {};

struct PlayerStats {
    static constexpr float Full = 100;

    /// How fed the player is: 0 is starving.
    float Hunger = Full;
    float Thirst = Full;
    float Health = Full;
    std::string Name = "User";

    auto Serialized() { return std::tie(Hunger, Thirst, Health, Name); }
};

/// Health, hunger, thirst and the player's name. Nothing here changes with time alone.
class PlayerStatsModule : public ModuleBase<PlayerStats> {
public:
    /// Until the tutorial is completed, a hit leaves at least this much.
    static constexpr float TutorialHealthFloor = 20;

    using ModuleBase::ModuleBase;

    float GetHealth() const { return State.Health; }
    float GetHunger() const { return State.Hunger; }
    float GetThirst() const { return State.Thirst; }
    bool IsStarved() const { return State.Hunger == 0; }
    bool IsDehydrated() const { return State.Thirst == 0; }

    const std::string& GetName() const { return State.Name; }
    void ChangeName(std::string_view name);

    /// A hit, less what the armour takes. Tells whether the player died.
    bool ProceedDamage(float damage);
    /// The same with no armour and no mercy in the tutorial: for hunger and thirst.
    bool ProceedCrystalDamage(float damage);
    /// These two stop at 0, but have no upper bound.
    void AddHunger(float value);
    void AddThirst(float value);
    /// Fills all three. The name stays.
    void Reset();

    /// Eats or drinks one unit from a slot.
    void UseConsumables(int storageId, int slotIndex);
    /// The same for a unit that the equipment then takes out itself.
    void UseConsumableFromFastUsage(std::string_view itemId);

private:
    void MakeDefaultStateProtected() override { Reset(); }
    void AfterSetState() override;

    bool SetHealthAfterDamage(float health);
    void Consume(const Consumables& food);
    void CheckBottle(const Consumables& food, int storageId);
};

} // namespace mt
