#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class AbstractInteraction;
class AbstractMob;
class ChopInteraction;
class FirstPersonControl;
class NavAgent;

/// While it is enabled the body gathers by itself, from the nearest node to the next, and fights off attackers. It
/// ends when the player moves or crouches, or nothing more can be taken.
class PlayerAutoHarvester : public Component {
public:
    void Declare(Fields& fields) override;

private:
    struct Survey {
        Ref<AbstractInteraction> nearest;
        float squaredDistance = Infinity;
        /// These two are of the last one looked at, and explain why nothing was found.
        Ref<ChopInteraction> lastChop;
        bool hasRoom = true;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    bool PlayerTakesOver() const;
    Survey FindHarvest() const;
    Ref<AbstractMob> FindAttacker(float squaredLimit) const;
    float SquaredDistanceTo(const Component& other) const;
    void HeadFor(const Component& target, Vec3 lookOffset = {});
    void Fight(const AbstractMob& attacker);
    void Gather(AbstractInteraction& node);
    void GiveUp(const Survey& survey);

    /// Squared: how near an attacker must come while a melee tool is in hand.
    float _aggrDistance = 36;
    Vec3 _humanoidLookAtOffset{0, 1.5f, 0};
    Vec3 _unsafetyLookAtOffset;

    Ref<FirstPersonControl> _firstPersonControl;
    Ref<NavAgent> _agent;
    Ref<Node> _lookAtTransform;
    Ref<Node> _moveToTransform;
};

} // namespace mt
