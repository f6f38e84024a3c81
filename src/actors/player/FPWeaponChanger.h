#pragma once

#include "engine/scene/Scene.h"

namespace mt {

struct ToolsGameItem;

/// Keeps the equipped tool in the player's hand. The arms dip out of sight, and their clip's event makes the swap.
class FPWeaponChanger : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_weaponBoneTransform)); }
    void Expose(Operations& operations) override { operations.Add("ChangeWeapon", &FPWeaponChanger::ChangeWeapon); }

private:
    void OnEnable() override;
    void OnDisable() override;

    void EquipWeapon();
    void ChangeWeapon();

    Ref<Node> _weaponBoneTransform;
    const ToolsGameItem* _weapon = nullptr;
};

} // namespace mt
