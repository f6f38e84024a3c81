#include "actors/stats/DamageReceiver.h"

#include "actors/stats/SharedLogicPlayerStats.h"
#include "ui/ShowDamageUI.h"
#include "ui/SimpleUI.h"

namespace mt {

void DamageReceiver::Damage(float value, Node& sender) {
    if (!CanBeDamaged()) return;
    SimpleUI::GetOrCreate<ShowDamageUI>().Show();
    Owner().Require<IStatsable>().ProceedDamage(value, sender);
}

bool DamageReceiver::CanBeDamaged() const {
    const auto stats = Owner().Get<SharedLogicPlayerStats>();
    return !stats || !stats->IsDied();
}

void MobDamageReceiver::Damage(float value, Node& sender) {
    if (!sender.HasTag(_ignoredTag)) DamageReceiver::Damage(value, sender);
}

} // namespace mt
