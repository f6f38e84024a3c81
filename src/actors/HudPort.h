#pragma once

#include "engine/scene/Node.h"
#include "rules/Ports.h"

// What the player's body tells the HUD, which stands above it. It does nothing until it is connected.

namespace mt {

class HudPort {
public:
    virtual ~HudPort() = default;

    /// After the player's death, once the screen has faded out.
    virtual void ShowDeath() {}
    /// What a ranged weapon points at, and whether a shot from here would hit it.
    virtual void AimAt(Ref<Node> /*target*/, bool /*canHit*/) {}
};

namespace Ports {
inline Port<HudPort> Hud;
} // namespace Ports

} // namespace mt
