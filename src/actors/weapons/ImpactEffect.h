#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Singleton.h"

namespace mt {

/// Each has the template "Effects/" + its name.
enum class EffectType { AnimalHit, StoneHit, TreeHit };

/// The scene's hit effects, which are used again once they have played.
class EffectsManager : public SceneSingleton<EffectsManager> {
public:
    void Generate(EffectType type, Vec3 point, Vec3 up);

private:
    Node& Pull(EffectType type);

    /// The free ones, in the order of their return.
    OrderedMap<EffectType, std::vector<Ref<Node>>> _effectsPools;
};

/// What flies off its node when a weapon hits it.
class ImpactEffect : public Component {
public:
    void Declare(Fields& fields) override;

    void Impact(Vec3 point, Vec3 normal) { EffectsManager::Instance()->Generate(_type, point + _effectOffset, normal); }

private:
    EffectType _type = EffectType::AnimalHit;
    Vec3 _effectOffset;
};

/// Does nothing for a node that has no effect.
void ShowImpact(const Node& target, Vec3 point, Vec3 normal);

} // namespace mt
