/*
 * While it has a head to aim from, this picks a target on each frame, and it fires at that target
 * on demand. `OnFrame` stores the nearest creature in the aiming cone and whether a ray reaches
 * it, and passes both to the HUD. `Attack` casts no ray of its own: it relies on those two stored
 * values, so a shot goes by the aim of the latest frame.
 */
#include "actors/weapons/RangedWeapon.h"

#include "actors/HudPort.h"
#include "actors/audio/IslandObjectSoundController.h"
#include "actors/creatures/AbstractMob.h"
#include "actors/weapons/IDamageable.h"
#include "actors/weapons/ImpactEffect.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleEmitter.h"
#include "host/Game.h"
#include "kit/DamageShower.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"
#include "rules/items/EquipmentModule.h"
#include "services/localization/GameLocalization.h"
#include "services/utility/InFOV.h"

namespace mt {
namespace {

constexpr float AutoAimAngle = 10;
constexpr float FlashSeconds = 1;

void ShowPanel(const AbstractMob& mob) {
    const MobsDef* record = Definitions::TryGet<MobsDef>(mob.GetMobID());
    if (!record) return;
    const EnemyType type = record->DMG > 0 ? EnemyType::Aggressive : EnemyType::Neutral;
    DamageShower::ShowPanel(Localize(record->GetNameKey()), Clamp01(mob.GetHealth() / record->HP), type);
}

} // namespace

void RangedWeapon::Declare(Fields& fields) {
    AbstractTool::Declare(fields);
    fields.Required(MT_FIELD(_aimLayers));
    fields.Required(MT_FIELD(_effectParent));
}

void RangedWeapon::OnFrame() {
    if (!_headTrans) return;
    _closestTarget = FindClosestTarget();
    _canHit = false;
    if (_closestTarget) {
        const Vec3 eye = _headTrans->Position();
        const Ray line{eye, _closestTarget->GetRangedAimPoint().Position() - eye};
        // Whatever the ray meets in the aim layers brings up the panel, but `_canHit` needs the
        // node it met to be the creature's own, so an obstacle in between leaves it false.
        if (const auto hit = Physics::Raycast(line, OverridedRange, _aimLayers)) {
            ShowPanel(*_closestTarget);
            _canHit = hit->node == &_closestTarget->Owner();
        }
    }
    const Ref<Node> aimPoint = _closestTarget ? &_closestTarget->GetRangedAimPoint() : nullptr;
    Ports::Hud->AimAt(aimPoint, _canHit);
}

Ref<AbstractMob> RangedWeapon::FindClosestTarget() const {
    Ref<AbstractMob> closest;
    float closestDistance = Infinity;
    for (const Ref<AbstractMob>& mob : *AbstractMob::AbstractMobs) {
        const Node& aimPoint = mob->GetRangedAimPoint();
        const float distance = glm::distance(_headTrans->Position(), aimPoint.Position());
        // An equal distance passes, so the later creature wins a tie: of three eligible ones at
        // 12, 8 and 8, with a range of 30, the last is kept.
        if (distance >= OverridedRange || distance > closestDistance || !mob->CanBeDamaged()) continue;
        if (!InFOV::IsInFOVInAngles(*_headTrans, aimPoint, AutoAimAngle)) continue;
        closest = mob;
        closestDistance = distance;
    }
    return closest;
}

void RangedWeapon::Attack() {
    Flash();
    // `Flash` has already run, so a miss is seen and heard too.
    if (!_closestTarget || !_canHit) return Rules<EquipmentModule>().ProccedAttack();

    Node& creature = _closestTarget->Owner();
    const Node& aimPoint = _closestTarget->GetRangedAimPoint();
    const Ref<IDamageable> target = aimPoint.GetInParents<IDamageable>();
    if (!target || !target->CanBeDamaged()) return;
    ShowImpact(creature, aimPoint.Position(), -_headTrans->Forward());
    PlaySoundOf(creature, SoundType::Hited);
    target->Damage(OverridedDamage, Owner());
    OnAttack.Raise(creature, OverridedDamage);
}

void RangedWeapon::Flash() {
    _effectParent->SetActive(true);
    for (const auto& emitter : _effectParent->GetAllInChildren<ParticleEmitter>()) emitter->Play();
    Audio::PlayAt("Hit_firearm", Owner().Position());
    // Each shot restarts the second. With shots at 0 and 0.6, the effect ends at 1.6; without the
    // cancel, the first task would switch it off at 1.
    Cancel(_flashEnd);
    _flashEnd = After(FlashSeconds, [this] { _effectParent->SetActive(false); });
}

} // namespace mt
