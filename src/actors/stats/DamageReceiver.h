#pragma once

#include "actors/weapons/IDamageable.h"
#include "engine/scene/Scene.h"

namespace mt {

/// Whatever keeps the health that a `DamageReceiver` beside it takes away.
class IStatsable {
public:
    virtual void ProceedDamage(float value, Node& sender) = 0;

protected:
    ~IStatsable() = default;
};

/// Where blows land on the player: flashes the screen, and passes them on.
class DamageReceiver : public Component, public IDamageable {
public:
    void Damage(float value, Node& sender) override;
    bool CanBeDamaged() const final;
    bool CanBeCritical() const final { return false; }
};

/// A receiver that ignores senders with a tag. Kept for content to carry; nothing in the game places it.
class MobDamageReceiver : public DamageReceiver {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_ignoredTag)); }
    void Damage(float value, Node& sender) override;

private:
    std::string _ignoredTag;
};

} // namespace mt
