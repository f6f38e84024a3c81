#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "kit/RedrawOnChange.h"

namespace mt {

class FPTargetFinder;

struct CrosshairPart {
    void Declare(Fields& fields);

    Ref<Image> CrosshairImage;
    Vec2 StartPos;
    /// Where it closes in to while locked.
    Vec2 FinalPos;
};

/// A firearm's crosshair, which closes in and spins while it sits on a creature.
class RangeCrosshairUI : public Component {
public:
    void Declare(Fields& fields) override;

    void LockAim() { _isLocked = true; }
    void UnLockAim();
    void CanHit(bool isCanHit) { _isCanHit = isCanHit; }

private:
    void OnFrame() override;

    Color _normalColor;
    Color _lockedColor;
    std::vector<CrosshairPart> _crossHairParts;
    bool _isCanHit = false;
    bool _isLocked = false;
};

/// Shows the aim mark that suits the weapon and the state of aim assist.
class AimingIndicators : public Component {
public:
    void Declare(Fields& fields) override;

    /// A firearm reports on every frame what it aims at, and whether its line of fire is free.
    void SetRangedWeaponTarget(Ref<Node> target, bool canHit);

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void TakeWeapon();
    void Show();
    void PlaceCrosshair();

    Ref<Node> _noActive;
    Ref<Node> _noTarget;
    Ref<Node> _getTarget;
    Ref<Node> _greenAimIcon;
    Ref<RangeCrosshairUI> _rangedAim;
    Vec3 _rangedCrosshairOffset{0, 5, 0};
    Ref<FPTargetFinder> _playerTargetFinder;
    Ref<Node> _targetToAim;
    bool _canHit = false;
    bool _melee = true;
    RedrawOnChange _weapon;
};

} // namespace mt
