/*
 * Takes blows for the tutorial's pirate and turns his death into loot. Damage lowers the health
 * and, at zero, goes through the same death that a step can force, adding experience only on its
 * own path. The death fills a storage whose id the remains receive, and which is released with the
 * component.
 */
#include "tutorial/TutorIslandMob.h"

#include "actors/AnimatorHashes.h"
#include "actors/creatures/BodyHighlight.h"
#include "actors/death/DieController.h"
#include "actors/death/Remains.h"
#include "engine/animation/Animator.h"
#include "host/Game.h"
#include "kit/DamageShower.h"
#include "rules/items/DropModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/ExperienceModule.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

constexpr float SecondsPerBlow = 1.85f;
constexpr int KillExp = 50;
constexpr int LootSlots = 10;

} // namespace

void TutorIslandMob::OnStart() {
    Owner().Require<Animator>().SetFloat(AnimatorHashes::AttackSpeed, 1 / SecondsPerBlow);
}

void TutorIslandMob::Damage(float value, Node&) {
    // Blows on the body are ignored, so loot and experience are given once.
    if (Health <= 0) return;
    Health -= value;
    DamageShower::Notify(Localize("tutorial_mob_name"), Health, MaxHealth, value, EnemyType::Aggressive);
    Owner().Require<BodyHighlight>().Flash();
    if (Health > 0) return;
    ForceSetDeadWithoutXP();
    Rules<ExperienceModule>().AddXPByReason(KillExp);
}

void TutorIslandMob::ForceSetDeadWithoutXP() {
    // The last blow can leave less than zero, as 10 - 25 = -15. A forced death needs the zero too,
    // for Damage to ignore what follows.
    Health = 0;
    auto& storages = Rules<StoragesModule>();
    // Registered first, as both the items and the remains refer to it by this id.
    _inventoryId = storages.RegisterStorage(LootSlots);
    for (const DropResult drop = Rules<DropModule>().GetDrop(_dropId); const DropResultItem& item : drop.Items)
        storages.Add(_inventoryId, item.ID, item.Count, 0, item.DurabilityMult);
    Owner().Require<IDieController>().Die();
    Remains::Offer(Owner(), _inventoryId, "Pirate_key");
}

void TutorIslandMob::OnDestroy() {
    if (HasGame()) Rules<StoragesModule>().UnRegisterStorage(_inventoryId);
}

} // namespace mt
