#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class BoxInteraction;
struct PlayerDieInfo;

/// Takes the body out of the player's hands when the rules say that he has died.
class FPDieController : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_deathCameraTransform)); }

    void StartDeath();

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Node> _deathCameraTransform;
};

/// The corpse that holds what the player lost. Its model stays when it has been emptied.
class DeadPlayer : public Component {
public:
    /// Lays one on the ground below the place of death.
    static void Spawn(const PlayerDieInfo& death);

    void Setup(int inventoryId);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void DestroyThis();

    Ref<BoxInteraction> _boxInteraction;
    bool _alreadyInteracted = false;
};

} // namespace mt
