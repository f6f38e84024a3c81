/*
 * Holds the part of a frame that creature brains share and leaves the rest to Begin, Wake and
 * Think. Until the tutorial is completed, the player is found and the navigation is ready, nothing
 * happens. Then Begin runs once, and in each frame that Wake allows, the speed is set from
 * _alerted before Think is called.
 */
#include "actors/ai/CreatureBrain.h"

#include "engine/base/Random.h"
#include "engine/navigation/Navigation.h"
#include "host/Game.h"
#include "rules/player/TutorialModule.h"
#include "services/utility/InFOV.h"

namespace mt {
namespace {

// The order matters: the rules are asked only once there is a game.
bool MayThink() { return HasGame() && Rules<TutorialModule>().IsTutorialCompleted(); }

} // namespace

void Sight::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_minCatchRadius));
    fields.Optional(MT_FIELD(_maxCatchRadius));
    fields.Optional("_FOVAngle", _fovAngle);
}

void CreatureBrain::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_waterHeight));
    fields.Optional(MT_FIELD(_walkSpeed));
    fields.Optional(MT_FIELD(_runSpeed));
    fields.Optional(MT_FIELD(_walkKoef));
    fields.Optional(MT_FIELD(_runKoef));
}

void CreatureBrain::Expose(Operations& operations) {
    operations.Add("SetDamage", &CreatureBrain::SetDamage);
    operations.Add("SetDeadState", &CreatureBrain::SetDeadState);
}

// An enemy that is alerted hides the mentor's dialogs, and the tutorial could not go on.
void CreatureBrain::Listen() {
    if (MayThink()) Alert();
}

void CreatureBrain::SetSpeeds(float walkSpeed, float runSpeed) {
    _walkSpeed = walkSpeed;
    _runSpeed = runSpeed;
}

void CreatureBrain::OnStart() {
    _agent = Owner().Require<NavAgent>();
    _anim = Owner().Require<Animator>();
}

void CreatureBrain::OnFrame() {
    if (!MayThink()) return;
    if (!_player) _player = Scene::FindTagged("Player");
    if (!_player) return;
    if (!_begun) {
        // It begins on the ground, which may still be in the making.
        if (!Navigation::IsReady()) return;
        // Set even if no ground is found nearby; the creature then begins where it stands.
        _begun = true;
        // From here on the agent keeps it on the ground.
        if (const auto ground = Navigation::NearestPoint(Owner().Position())) Owner().SetPosition(*ground);
        Begin();
    }
    if (!Wake()) return;
    // Set before Think, so an alarm raised while thinking changes the speed one frame later.
    _agent->MaxSpeed = _alerted ? _runSpeed : _walkSpeed;
    _anim->SetFloat("MoveSpeed", _agent->MaxSpeed * (_alerted ? _runKoef : _walkKoef));
    Think();
}

// Needs _player, which OnFrame makes sure of before any thought. With radii of 3 and 10, a player
// 2 behind its back is noticed, one 8 away only within the angle.
bool CreatureBrain::FindEnemy(const Sight& sight) const {
    const float distance = DistanceTo(_player->Position());
    return distance < sight._minCatchRadius ||
           (distance < sight._maxCatchRadius && InFOV::IsInFOVInAngles(Owner(), *_player, sight._fovAngle));
}

std::optional<Vec3> CreatureBrain::GetRandomNavPoint(Vec3 centre, float radius) const {
    const auto point = Navigation::NearestPoint(centre + Random::Shared().InSphere() * radius);
    // With a water height of 12.25 a point at 12 is refused; the default of minus infinity lets
    // any height pass.
    return point && point->y >= _waterHeight ? point : std::nullopt;
}

} // namespace mt
