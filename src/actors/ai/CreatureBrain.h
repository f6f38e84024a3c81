#pragma once

#include "actors/ai/Noise.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"

namespace mt {

/// How a calm creature notices the player: anywhere within the smaller radius, and ahead of it within the larger.
struct Sight {
    float _minCatchRadius;
    float _maxCatchRadius;
    float _fovAngle;

    void Declare(Fields& fields);
};

/// What the brains of pirates and animals share. None of them thinks or hears until the tutorial is completed.
class CreatureBrain : public AbstractNoizable {
public:
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    /// Hunting the player or, if it is harmless, fleeing from him.
    bool IsAlerted() const { return _alerted; }
    void Alert() { _alerted = true; }
    virtual bool IsAgressive() const { return _alerted; }
    void Listen() override;

    /// Flinches, and is alerted.
    virtual void SetDamage() = 0;
    virtual void SetDeadState() = 0;
    void SetSpeeds(float walkSpeed, float runSpeed);

protected:
    /// Called once, before the first thought.
    virtual void Begin() = 0;
    virtual void Think() = 0;
    /// Whether to go on to think in this frame.
    virtual bool Wake() { return true; }

    bool FindEnemy(const Sight& sight) const;
    float DistanceTo(Vec3 point) const { return glm::distance(Owner().Position(), point); }
    /// A place to stand, about so far from the centre at most. Nothing when the draw fell below the water.
    std::optional<Vec3> GetRandomNavPoint(Vec3 centre, float radius) const;
    Vec3 ToLocalDirection(Vec3 direction) const { return glm::inverse(Owner().Rotation()) * direction; }

    Ref<Node> _player;
    Ref<NavAgent> _agent;
    Ref<Animator> _anim;
    float _waterHeight = -Infinity;
    bool _alerted = false;

private:
    void OnStart() override;
    void OnFrame() override;

    float _walkSpeed = 0;
    float _runSpeed = 0;
    /// From the agent's speed to the animator's "MoveSpeed".
    float _walkKoef = 1;
    float _runKoef = 1;
    bool _begun = false;
};

/// Tells when a creature on its way somewhere has stopped getting on.
class JamWatch {
public:
    /// How long it has been slow without a break.
    float Step(bool isSlow) { return _seconds = isSlow ? _seconds + Time::Delta() : 0; }
    void Reset() { _seconds = 0; }

private:
    float _seconds = 0;
};

} // namespace mt
