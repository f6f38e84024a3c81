#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// Stops a creature's body from moving, thinking and colliding, and plays its death.
class IDieController : public Component {
public:
    /// The body stays where it fell. On one that is dead already, this only switches off any new colliders.
    void Die();
    void DieWithDestroy(float destroyOfffset);

protected:
    /// What differs between the kinds of body.
    virtual void Fall() = 0;
    void ShowDeathMarker(std::string_view sprite);

private:
    bool _isDead = false;
};

/// Of a humanoid.
class DieController : public IDieController {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_deathCount)); }

private:
    void Fall() override;

    /// How many falls the animator has to choose from.
    int _deathCount = 6;
};

class SafetyAnimalDieContorller : public IDieController {
    void Fall() override;
};

class UnsafetyAnimalDieContorller : public IDieController {
    void Fall() override;
};

/// Plays the death sound, unless the voice has been switched off.
void CryOut(const Node& body);
void SwitchOffColliders(const Node& body);

/// Disables those of these components that the node has.
template <class... Types>
void SwitchOff(const Node& node) {
    const auto switchOff = [](const auto& component) {
        if (component) component->SetEnabled(false);
    };
    (switchOff(node.Get<Types>()), ...);
}

} // namespace mt
