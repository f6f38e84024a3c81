/*
 * Chooses and places the aim mark from the weapon, the state of the target finder and the target
 * that a firearm last reported. AimingIndicators decides: `TakeWeapon` notes whether the weapon is
 * a melee one, and `Show` switches the marks by that. For a firearm `PlaceCrosshair` then moves
 * the crosshair and sets the lock on RangeCrosshairUI, which animates its parts in its own
 * `OnFrame`.
 */
#include "hud/AimingIndicators.h"

#include "actors/player/FPTargetFinder.h"
#include "actors/player/Player.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/design/GameItem.h"
#include "rules/items/EquipmentModule.h"

namespace mt {

void CrosshairPart::Declare(Fields& fields) {
    fields.Required(MT_FIELD(CrosshairImage));
    fields.Required(MT_FIELD(StartPos));
    fields.Required(MT_FIELD(FinalPos));
}

void RangeCrosshairUI::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_normalColor));
    fields.Optional(MT_FIELD(_lockedColor));
    fields.Required(MT_FIELD(_crossHairParts));
}

// Undoes what `OnFrame` has built up: the parts' places, their colour and the owner's spin.
// `PlaceCrosshair` calls it in each frame without a target, so repeating it must do no harm.
void RangeCrosshairUI::UnLockAim() {
    _isLocked = false;
    for (const CrosshairPart& part : _crossHairParts) {
        part.CrosshairImage->GetRect().position = part.StartPos;
        part.CrosshairImage->color = _normalColor;
    }
    Owner().SetLocalAngles({});
}

void RangeCrosshairUI::OnFrame() {
    if (!_isLocked) return;
    for (const CrosshairPart& part : _crossHairParts) {
        Vec2& position = part.CrosshairImage->GetRect().position;
        // Covers a share of the remaining way in each frame. At 60 frames a second that is a
        // sixth, so a part 30 away stands at 25 after one frame and near 20.8 after two.
        position = Lerp(position, part.FinalPos, 10 * Time::Delta());
        // Half transparent while the target is held but the line of fire is not free.
        part.CrosshairImage->color = _lockedColor.WithAlpha(_isCanHit ? 1 : 0.5f);
    }
    Owner().Rotate({0, 0, 1});
}

void AimingIndicators::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_noActive));
    fields.Required(MT_FIELD(_noTarget));
    fields.Required(MT_FIELD(_getTarget));
    fields.Required(MT_FIELD(_greenAimIcon));
    fields.Required(MT_FIELD(_rangedAim));
    fields.Optional(MT_FIELD(_rangedCrosshairOffset));
}

// Only stores the report. The crosshair moves when `Show` next runs with a firearm in hand.
void AimingIndicators::SetRangedWeaponTarget(Ref<Node> target, bool canHit) {
    _targetToAim = std::move(target);
    _canHit = canHit;
}

// The weapon in hand changes by the same event as the one that the body holds.
void AimingIndicators::OnCreate() { _weapon.Watch(this, &AimingIndicators::TakeWeapon).On<WeaponChangeEvent>(); }

void AimingIndicators::TakeWeapon() {
    _melee = Rules<EquipmentModule>().GetWeaponInfo().CrosshairType == CrosshairType::Melee;
    Show();
}

// The aim follows the body and its target in every frame.
void AimingIndicators::OnLateFrame() { Show(); }

void AimingIndicators::Show() {
    if (!FindOnPlayer(_playerTargetFinder)) return;
    const bool assists = _playerTargetFinder->IsActive();
    const bool hasTarget = static_cast<bool>(_playerTargetFinder->GetTargetTrans());
    // The green icon follows aim assist with either kind of weapon. Of the three marks below, a
    // melee weapon shows exactly one and a firearm none.
    _greenAimIcon->SetActive(assists);
    _noActive->SetActive(_melee && !assists);
    _noTarget->SetActive(_melee && assists && !hasTarget);
    _getTarget->SetActive(_melee && assists && hasTarget);
    _rangedAim->Owner().SetActive(!_melee);
    if (!_melee) PlaceCrosshair();
}

void AimingIndicators::PlaceCrosshair() {
    Rect& crosshair = _rangedAim->Owner().Require<Rect>();
    const Ref<Camera> camera = Camera::Main();
    // The target is followed in the world and projected anew in each call, so the crosshair keeps
    // to it while either the target or the camera moves. Without a target or a main camera it
    // returns to its resting place, unlocked.
    if (_targetToAim && camera) {
        crosshair.SetScreenPosition(Vec2(camera->WorldToScreen(_targetToAim->Position() + _rangedCrosshairOffset)));
        _rangedAim->LockAim();
        _rangedAim->CanHit(_canHit);
    } else {
        crosshair.position = {};
        _rangedAim->UnLockAim();
    }
}

} // namespace mt
