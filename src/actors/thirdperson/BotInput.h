#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class CharacterAttacker;
class CharacterMover;
class NavAgent;

/// A humanoid rig that runs after the player over the navigation surface, looking at his chest, and never strikes.
class BotInput : public Component {
private:
    void OnStart() override;
    void OnFrame() override;

    Ref<CharacterMover> _charMover;
    Ref<CharacterAttacker> _charAttacker;
    Ref<NavAgent> _navMeshAgent;
    Ref<Node> _targetTrans;
};

} // namespace mt
