#include "actors/weapons/Bolt.h"

#include "actors/weapons/IDamageable.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"

namespace mt {

void Bolt::Declare(Fields& fields) {
    fields.Required("_minDamage", _minDamage);
    fields.Required("_maxDamage", _maxDamage);
    fields.Optional("_attackLayers", _attackLayers);
    fields.Optional("_lifeTime", _lifeTime);
    fields.Optional("_speed", _speed);
    fields.Optional("_gravityForce", _gravityForce);
    fields.Optional("OnImpact", OnImpact);
}

void Bolt::OnLateFrame() {
    Node& bolt = Owner();
    const Vec3 step = (bolt.Forward() * _speed + _gravityForce) * Time::Delta();
    if (const auto hit = Physics::Raycast({bolt.Position(), step}, glm::length(step), _attackLayers)) {
        if (const auto target = hit->node->GetInParents<IDamageable>()) {
            target->Damage(Random::Shared().Range(_minDamage, _maxDamage), bolt);
            OnImpact.Raise();
        }
        return bolt.Destroy();
    }
    if (Time::Delta() > 0) bolt.SetPose({bolt.Position() + step, LookRotation(step)});
    _lifeTime -= Time::Delta();
    if (_lifeTime <= 0) bolt.Destroy();
}

} // namespace mt
