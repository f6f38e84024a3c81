#pragma once

#include "actors/stats/DamageReceiver.h"

namespace mt {

/// The scene's side of the player's vital stats: hands damage to the rules, and plays the death.
class SharedLogicPlayerStats : public Component, public IStatsable {
public:
    /// The enabled one, if any.
    static inline Global<Ref<SharedLogicPlayerStats>> PlayerStats;

    Event<> OnDie, OnStarved, OnDehydrated;

    void Declare(Fields& fields) override;

    void ProceedDamage(float value, Node& sender) override;
    /// Only the first call counts: whoever comes back gets a new body.
    void HeroDie();
    bool IsDied() const { return _isDied; }

private:
    void OnEnable() override;
    void OnDisable() override;

    void OnLevelUp();
    void Starve() { OnStarved.Raise(); }
    void Dehydrate() { OnDehydrated.Raise(); }
    Routine Collapse();

    bool _isDied = false;
};

} // namespace mt
