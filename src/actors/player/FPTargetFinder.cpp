/*
 * Toggles aim assist with a button and, while it is on, chooses a creature afresh on every frame.
 * One helper node is moved to the chosen creature's position plus an offset and handed to
 * FirstPersonControl as its look target. When no creature is chosen the target handed over is
 * null, which gives the view back to the look axes.
 */
#include "actors/player/FPTargetFinder.h"

#include "actors/creatures/AbstractMob.h"
#include "actors/input/CustomButton.h"
#include "actors/player/FirstPersonControl.h"
#include "engine/physics/Physics.h"
#include "services/utility/InFOV.h"

namespace mt {

void FPTargetFinder::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_notInFOVAgressiveRadius));
    fields.Optional(MT_FIELD(_radius));
    fields.Optional(MT_FIELD(_inFOVAngle));
    fields.Required(MT_FIELD(_borderLayers));
    fields.Optional(MT_FIELD(_aimingButtonName));
    fields.Optional(MT_FIELD(_humanoidLookAtOffset));
    fields.Optional(MT_FIELD(_animalLookAtOffset));
}

void FPTargetFinder::OnDisable() {
    if (_tempTargetTrans) _tempTargetTrans->Destroy();
}

void FPTargetFinder::OnFrame() {
    if (CustomButton::Named(_aimingButtonName).GetButtonDown()) _isActive = !_isActive;
    auto& body = Owner().Require<FirstPersonControl>();
    const Ref<AbstractMob> mob = _isActive ? ChooseCreature(body.CameraParent()) : nullptr;
    _targetTrans = mob ? _tempTargetTrans : nullptr;
    if (mob)
        _targetTrans->SetPosition(mob->Owner().Position() +
                                  (mob->IsHuman() ? _humanoidLookAtOffset : _animalLookAtOffset));
    body.SetLookAtTarget(_targetTrans);
}

Ref<AbstractMob> FPTargetFinder::ChooseCreature(const Node& eyes) const {
    Ref<AbstractMob> best;
    float bestDistance = Infinity;
    for (const Ref<AbstractMob>& mob : *AbstractMob::AbstractMobs) {
        const bool isAggressive = mob->IsAgressive();
        if (!mob->CanBeDamaged() || (!isAggressive && best && best->IsAgressive())) continue;
        const Node& aimPoint = mob->GetRangedAimPoint();
        const Vec3 heading = aimPoint.Position() - eyes.Position();
        const float distance = glm::length(heading);
        if (distance >= bestDistance || distance > _radius) continue;
        // With the default settings an aggressive creature 2 units behind the eyes is noticed,
        // while one 5 units away must be within the view angle.
        const bool isNoticed = InFOV::IsInFOVInAngles(eyes, aimPoint, _inFOVAngle) ||
                               (isAggressive && distance <= _notInFOVAgressiveRadius);
        // The ray comes last, so it is cast only for creatures that passed the cheaper tests, and
        // it reaches no farther than the aim point.
        if (!isNoticed || !Physics::Raycast({eyes.Position(), heading}, distance, _borderLayers)) continue;
        best = mob;
        bestDistance = distance;
    }
    return best;
}

} // namespace mt
