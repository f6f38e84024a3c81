/*
 * Steers a rig by asking the navigation agent for a velocity towards the player's chest and
 * feeding it to the CharacterMover as stick input would be. What it needs is looked up once at the
 * start, and a missing player or chest throws there.
 */
#include "actors/thirdperson/BotInput.h"

#include "actors/player/Player.h"
#include "actors/rig/CharacterAttacker.h"
#include "actors/rig/CharacterMover.h"
#include "engine/navigation/NavAgent.h"

namespace mt {

void BotInput::OnStart() {
    _charMover = Owner().Require<CharacterMover>();
    _charAttacker = Owner().Require<CharacterAttacker>();
    _navMeshAgent = Owner().Require<NavAgent>();
    const Ref<Node> player = FindPlayer();
    if (!player) throw Error("{} has no player to chase", Owner().Path());
    _targetTrans = player->Require<Animator>().GetBone(Bone::Chest);
    if (!_targetTrans) throw Error("{} has no chest", player->Path());
}

void BotInput::OnFrame() {
    // The player's body is gone: the bot stands where it is.
    if (!_targetTrans) return _charMover->SetMoveInputs({}, _charMover->GetTargetPos(), true);
    const Vec3 target = _targetTrans->Position();
    _navMeshAgent->SetDestination(target);
    // The mover wants a stride in the rig's own frame, so the world's rotation is taken out:
    // running straight ahead at 3 gives {0, 3} whichever way the bot faces.
    const Vec3 stride = glm::inverse(Owner().Rotation()) * _navMeshAgent->Velocity();
    _charMover->SetMoveInputs({stride.x, stride.z}, target, true);
    _charAttacker->SetAttackInputs(false);
}

} // namespace mt
