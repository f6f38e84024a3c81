/*
 * Chooses a creature afresh in each frame while aiming is on, and hands PlayerInput a helper node
 * placed on it. The helper lives from OnEnable to OnDisable, and _currentTargetTrans is either
 * that node or null. ChooseCreature does the filtering by field of view, distance and line of
 * sight.
 */
#include "actors/thirdperson/PlayerTargetFinder.h"

#include "actors/creatures/AbstractMob.h"
#include "actors/input/CustomButton.h"
#include "actors/thirdperson/PlayerInput.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "services/utility/InFOV.h"

namespace mt {
namespace {

constexpr float SightHeight = 1;
constexpr float HumanLookHeight = 1.2f;
constexpr float AnimalLookHeight = 0.4f;

} // namespace

void PlayerTargetFinder::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_radius));
    fields.Optional(MT_FIELD(_inFOVAngle));
    fields.Required(MT_FIELD(_borderLayers));
    fields.Optional(MT_FIELD(_aimingButtonName));
}

void PlayerTargetFinder::OnDisable() {
    // OnEnable makes a new node each time, so one left here would pile up in the scene.
    if (_tempTargetTrans) _tempTargetTrans->Destroy();
}

void PlayerTargetFinder::OnStart() {
    _headTrans = Owner().Require<Animator>().GetBone(Bone::Head);
    if (!_headTrans) throw Error("{} has no head", Owner().Path());
    _playerInput = Owner().Require<PlayerInput>();
}

void PlayerTargetFinder::OnFrame() {
    // A press toggles the assist; the button need not be held.
    if (CustomButton::Named(_aimingButtonName).GetButtonDown()) _isActive = !_isActive;
    _currentTargetTrans = nullptr;
    if (const Ref<AbstractMob> mob = _isActive ? ChooseCreature() : nullptr) {
        // The look follows a helper, not the creature's node, so that it can be raised from the
        // feet to a height that suits the body.
        _tempTargetTrans->SetPosition(mob->Owner().Position() +
                                      Axis::Up * (mob->IsHuman() ? HumanLookHeight : AnimalLookHeight));
        _currentTargetTrans = _tempTargetTrans;
    }
    // Also called with null, which gives the look back to the axes once the creature is lost.
    _playerInput->SetLookAtTarget(_currentTargetTrans);
}

// Once an attacker is chosen, only a nearer attacker takes its place.
Ref<AbstractMob> PlayerTargetFinder::ChooseCreature() const {
    const Vec3 eyes = _headTrans->Position();
    Ref<AbstractMob> best;
    float bestDistance = Infinity;
    for (const Ref<AbstractMob>& mob : *AbstractMob::AbstractMobs) {
        // With an attacker at 10 already chosen, a calm creature at 5 is passed over before its
        // distance is measured.
        if (best && best->IsAgressive() && !mob->IsAgressive()) continue;
        if (!mob->CanBeDamaged()) continue;
        const Vec3 position = mob->Owner().Position();
        // Aimed at above the feet, or the ground that it stands on would hide it.
        const Vec3 sighted = position + Axis::Up * SightHeight;
        if (!InFOV::IsInFOVInAngles(eyes, _headTrans->Forward(), sighted, _inFOVAngle)) continue;
        const float distance = glm::distance(eyes, position);
        // At equal distances the earlier creature stays. The ray is left for last, so it is cast
        // only for a creature that would win.
        if (distance >= bestDistance || distance > _radius) continue;
        const Vec3 sightLine = sighted - eyes;
        // The ray ends at the sighted point, so a wall behind the creature does not hide it.
        if (Physics::Raycast({eyes, Normalized(sightLine)}, glm::length(sightLine), _borderLayers)) continue;
        best = mob;
        bestDistance = distance;
    }
    return best;
}

} // namespace mt
