/*
 * Runs three separate countdowns, for hunger, thirst and the damage of having run out, and applies
 * each one's step to PlayerStatsModule when it ends.
 */
#include "actors/stats/StatsTicker.h"

#include "host/Game.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/TutorialModule.h"
#include "services/analytics/AnalManager.h"

namespace mt {

bool StatsTicker::Countdown::Tick() {
    elapsed += Time::Delta();
    if (elapsed < period) return false;
    // What ran over the period is dropped, so a frame gives one tick at most, however long it was.
    elapsed = 0;
    return true;
}

void StatsTicker::Declare(Fields& fields) {
    fields.Optional("_hungerTimeStep", _hunger.period);
    fields.Optional(MT_FIELD(_hungerValueStep));
    fields.Optional("_thirstTimeStep", _thirst.period);
    fields.Optional(MT_FIELD(_thirstValueStep));
    fields.Optional("_damageTimeStep", _damage.period);
    fields.Optional(MT_FIELD(_damageOnDegyDrated));
    fields.Optional(MT_FIELD(_damageOnStarved));
}

void StatsTicker::OnFrame() {
    // The countdowns stand still here and keep what they have counted.
    if (!Rules<TutorialModule>().IsTutorialCompleted()) return;
    auto& stats = Rules<PlayerStatsModule>();
    if (_hunger.Tick()) stats.AddHunger(-_hungerValueStep);
    if (_thirst.Tick()) stats.AddThirst(-_thirstValueStep);
    if (!_damage.Tick()) return;
    // Thirst strikes first, and if it kills, hunger is not applied. A survivor who lacks both
    // takes both amounts in the same tick.
    const bool died = (stats.IsDehydrated() && stats.ProceedCrystalDamage(_damageOnDegyDrated)) ||
                      (stats.IsStarved() && stats.ProceedCrystalDamage(_damageOnStarved));
    if (died) AnalManager::PlayerDied("hunger/thirst");
}

} // namespace mt
