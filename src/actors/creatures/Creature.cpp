#include "actors/creatures/Creature.h"

#include "actors/ai/HumanoidInput.h"
#include "actors/death/DieController.h"
#include "host/Game.h"
#include "kit/DamageShower.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/StatisticModule.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

constexpr float HunterBodyLifetime = 3;

} // namespace

void Creature::OnCreate() { _brain = Owner().Require<CreatureBrain>(); }

void Creature::SetMob(const MobsDef& def) {
    _def = &def;
    Health = def.HP;
    DamageOfMob = def.DMG;
    _brain->SetSpeeds(def.WalkSpeedKoeff, def.MoveSpeedKoeff);
    if (def.AttackSpd > 0) Owner().Require<Animator>().SetFloat("AttackSpeed", 1 / def.AttackSpd);
}

bool Creature::CanBeCritical() const { return !_brain->IsAlerted(); }
bool Creature::IsHuman() const { return static_cast<bool>(Owner().Get<HumanoidInput>()); }
bool Creature::IsAgressive() const { return !IsDead && _brain->IsAgressive(); }
std::string Creature::GetMobID() const { return _def ? _def->Id : "Undefined"; }

void Creature::Damage(float value, Node& sender) {
    if (!_def || sender.HasTag(IgnoredTag)) return;
    const float damage = value - Armor * value;
    Health = std::max(Health - damage, 0.0f);
    DamageShower::Notify(Localize(_def->GetNameKey()), Health, _def->HP, damage,
                         _def->DMG > 0 ? EnemyType::Aggressive : EnemyType::Neutral);
    if (IsDead) return;
    Owner().Require<BodyHighlight>().Flash();
    _brain->SetDamage();
    if (Health > 0) return;

    IsDead = true;
    _brain->SetDeadState();
    Rules<StatisticModule>().StoreStatitic(ActionType::Kill, _def->Id, 1);
    Rules<ExperienceModule>().AddXPByReason(_def->exp);
    OnKilled();
}

void Creature::ReportDeath() const { AnalManager::MobDie(_def->Id); }

void AggroIslandMob::Declare(Fields& fields) {
    Creature::Declare(fields);
    fields.Optional(MT_FIELD(Armor));
}

void AggroIslandMob::OnKilled() {
    Owner().Require<IDieController>().DieWithDestroy(HunterBodyLifetime);
    ReportDeath();
}

} // namespace mt
