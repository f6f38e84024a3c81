/*
 * Plays a hit effect at a point for a fixed time and then keeps its node for the next hit of the
 * same type. A new one is made only when none is free, so a pool grows to as many as have played
 * at once.
 */
#include "actors/weapons/ImpactEffect.h"

#include "engine/base/Resources.h"

namespace mt {
namespace {

constexpr float EffectSeconds = 1;

} // namespace

void EffectsManager::Generate(EffectType type, Vec3 point, Vec3 up) {
    const Ref effect = Pull(type);
    // Turns the effect's up axis onto the surface normal.
    effect->SetPose({point, FromToRotation(Axis::Up, up)});
    effect->SetActive(true);
    After(EffectSeconds, [this, type, effect] {
        effect->SetActive(false);
        _effectsPools[type].push_back(effect);
    });
}

Node& EffectsManager::Pull(EffectType type) {
    if (auto& free = _effectsPools[type]; !free.empty()) {
        // The node is taken out before erase removes its entry from the list.
        Node& effect = *free.front();
        free.erase(free.begin());
        return effect;
    }
    const std::string path = fmt::format("Effects/{}", NameOf(type));
    if (!Resources::Exists(path)) throw Error("try to load null {}", path);
    return Instantiate(path, Owner());
}

void ImpactEffect::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_type));
    fields.Optional(MT_FIELD(_effectOffset));
}

void ShowImpact(const Node& target, Vec3 point, Vec3 normal) {
    if (const auto effect = target.Get<ImpactEffect>()) effect->Impact(point, normal);
}

} // namespace mt
