#pragma once

#include "actors/weapons/IDamageable.h"
#include "engine/scene/Scene.h"

namespace mt {

/// The pirate of the tutorial. He is never saved, and his body holds its loot for as long as it lies there.
class TutorIslandMob : public Component, public IDamageable {
public:
    static constexpr float MaxHealth = 100;

    float Health = MaxHealth;

    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_dropId)); }

    void Damage(float value, Node& sender) override;
    bool CanBeDamaged() const override { return true; }
    bool CanBeCritical() const override { return false; }
    void ForceSetDeadWithoutXP();

private:
    void OnStart() override;
    void OnDestroy() override;

    std::string _dropId;
    int _inventoryId = -1;
};

} // namespace mt
