/*
 * Sweeps a sphere from the holder's head along its gaze and acts on the first hit that qualifies,
 * by harvesting in Use or hurting in Attack. AbstractTool calls both at the holder's clip moments,
 * and its OnUse and OnAttack events tell the listeners.
 */
#include "actors/weapons/MeleeWeapon.h"

#include "actors/audio/IslandObjectSoundController.h"
#include "actors/interactions/ChopInteraction.h"
#include "actors/weapons/IDamageable.h"
#include "actors/weapons/ImpactEffect.h"
#include "engine/audio/Audio.h"

namespace mt {

void AttackStats::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(AttackLength));
    fields.Optional(MT_FIELD(AttackWidth));
    fields.Optional(MT_FIELD(AttackLayer));
    fields.Optional(MT_FIELD(Damage));
}

void MeleeWeapon::Declare(Fields& fields) {
    AbstractTool::Declare(fields);
    fields.Optional(MT_FIELD(_stats));
    fields.Optional(MT_FIELD(_damageGain));
}

std::span<Hit> MeleeWeapon::Sweep() {
    return Physics::SphereCast({_headTrans->Position(), _headTrans->Forward()}, _stats.AttackWidth, _stats.AttackLength,
                               _hits, _stats.AttackLayer, Triggers::Include);
}

void MeleeWeapon::Use() {
    for (const Hit& hit : Sweep()) {
        const Ref<IExtractable> node = hit.node->Get<IExtractable>();
        if (!node) continue;
        // A node with a chop interaction yields only while chopping is under way; otherwise the
        // sweep's next hit is tried.
        if (const auto chop = hit.node->Get<ChopInteraction>(); chop && !chop->IsChopping()) {
            Log::Info("stoped choping - no extract");
            continue;
        }
        ShowImpact(*hit.node, hit.point, hit.normal);
        // Listeners hear of it before Extract has changed the node.
        OnUse.Raise(*hit.node);
        node->Extract();
        return;
    }
}

void MeleeWeapon::Attack() {
    // A negative index, for an animator without a "Death" layer, falls back to layer 0. A dying
    // holder deals no damage.
    if (_anim->HasTag("Death", std::max(_anim->LayerIndex("Death"), 0))) return;
    Node& sender = _anim->Owner();
    for (const Hit& hit : Sweep()) {
        const Ref<IDamageable> target = hit.node->Get<IDamageable>();
        // The sweep starts at the holder's own head and may find his own body.
        if (!target || !target->CanBeDamaged() || hit.node == &sender) continue;

        // The overrides start at -1, so the weapon's own numbers hold until something sets them. A
        // damage of 10 with a gain of 2 makes a critical hit of 20.
        float damage = OverridedDamage > 0 ? OverridedDamage : _stats.Damage;
        if (target->CanBeCritical()) damage *= OverridedGain > 0 ? OverridedGain : _damageGain;
        ShowImpact(*hit.node, hit.point, hit.normal);
        PlaySoundOf(*hit.node, SoundType::Hited);
        Audio::PlayAt("Hit_Universal", Owner().Position());
        target->Damage(damage, sender);
        OnAttack.Raise(*hit.node, damage);
        return;
    }
}

} // namespace mt
