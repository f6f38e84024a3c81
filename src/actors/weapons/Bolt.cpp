/*
 * Moves a projectile one step in each late frame, casting a ray along the step first. Anything hit
 * in the attack layers ends it, as does its lifetime.
 */
#include "actors/weapons/Bolt.h"

#include "actors/weapons/IDamageable.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"

namespace mt {

void Bolt::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_minDamage));
    fields.Required(MT_FIELD(_maxDamage));
    fields.Optional(MT_FIELD(_attackLayers));
    fields.Optional(MT_FIELD(_lifeTime));
    fields.Optional(MT_FIELD(_speed));
    fields.Optional(MT_FIELD(_gravityForce));
    fields.Optional(MT_FIELD(OnImpact));
}

void Bolt::OnLateFrame() {
    Node& bolt = Owner();
    const Vec3 step = (bolt.Forward() * _speed + _gravityForce) * Time::Delta();
    // The ray is as long as the step, so even at speed 100, or 2 units in 0.02 seconds, nothing
    // thin is jumped over.
    if (const auto hit = Physics::Raycast({bolt.Position(), step}, glm::length(step), _attackLayers)) {
        if (const auto target = hit->node->GetInParents<IDamageable>()) {
            target->Damage(Random::Shared().Range(_minDamage, _maxDamage), bolt);
            OnImpact.Raise();
        }
        return bolt.Destroy();
    }
    // A frame of no time gives a zero step, which has no direction to face. Facing along the step
    // makes the sinking build up from frame to frame.
    if (Time::Delta() > 0) bolt.SetPose({bolt.Position() + step, LookRotation(step)});
    _lifeTime -= Time::Delta();
    if (_lifeTime <= 0) bolt.Destroy();
}

} // namespace mt
