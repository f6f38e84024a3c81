#include "actors/stats/DamageReceiver.h"

#include "actors/stats/SharedLogicPlayerStats.h"
#include "kit/ShowDamageUI.h"
#include "kit/SimpleUI.h"

namespace mt {

void DamageReceiver::Damage(float value, Node& sender) {
    if (!CanBeDamaged()) return;
    // Only the first hit brings the flash up through the registry, which would silence the notices at every hit.
    if (const Ref<ShowDamageUI> flash = SimpleUI::Get<ShowDamageUI>())
        flash->Show();
    else
        SimpleUI::Show<ShowDamageUI>().Show();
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
