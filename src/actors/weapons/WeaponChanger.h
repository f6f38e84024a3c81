#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// Puts tools into a humanoid's hands.
class WeaponChanger : public Component {
public:
    void Expose(Operations& operations) override { operations.Add("ChangeWeapon", &WeaponChanger::ChangeWeapon); }

    /// Of the template "Tools/" + the name; throws when there is none. An animator that has a clip for the change
    /// calls `ChangeWeapon` from it; otherwise the change is made at once.
    void SetNewWeapon(const std::string& weaponName);
    void ChangeWeapon();

private:
    /// Inactive until it is in the hand.
    Ref<Node> _next;
};

/// Arms a pirate with one of several weapons, shortly after he appears.
class EnemyWeapon : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_weapons)); }

private:
    void OnCreate() override { Start(Arm()); }
    Routine Arm();

    std::vector<std::string> _weapons;
};

} // namespace mt
