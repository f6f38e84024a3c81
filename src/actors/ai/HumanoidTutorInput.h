#pragma once

#include "core/helpers/FiniteStateMachine.h"
#include "engine/scene/Scene.h"

namespace mt {

/// The brain of the tutorial's pirate: he comes up to the player once, and then swings at him from that spot.
class HumanoidTutorInput : public Component {
public:
    enum class States { MoveToPlayer, AttackPlayer };

    /// He stands still until this is set.
    bool IsActive = false;

    void Expose(Operations& operations) override {
        operations.Add("MobAttackEvent", &HumanoidTutorInput::MobAttackEvent);
    }

    void MobAttackEvent();

private:
    class MoveToPlayer;
    class AttackPlayer;

    void OnStart() override;
    void OnFrame() override;
    void FacePlayer(Vec2 moveInput);

    FiniteStateMachine<HumanoidTutorInput, States> _fsm{*this};
    Ref<Node> _player;
};

} // namespace mt
