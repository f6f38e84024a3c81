#pragma once

#include "engine/animation/Animator.h"

namespace mt {

/// Waves to a player who comes near, follows him with her eyes, and dances when he has gone.
class TraderAI : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnStart() override;
    void OnPosed();

    float _lookAtDistance = 10;
    float _lookAtSense = 5;

    Ref<Node> _player;
    Ref<Animator> _anim;
    float _lookAtWeight = 0;
    bool _isPlayerNear = false;
};

} // namespace mt
