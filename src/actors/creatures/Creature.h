#pragma once

#include "actors/creatures/AbstractMob.h"
#include "actors/creatures/BodyHighlight.h"
#include "actors/weapons/IDamageable.h"

namespace mt {

class Animator;
class CreatureBrain;
struct MobsDef;

/// A creature's bond to the rules: the numbers of its design record, its health, and the reward for killing it.
class Creature : public AbstractMob, public IDamageable {
public:
    using Companion = BodyHighlight;

    /// Creatures do not hurt each other.
    static constexpr std::string_view IgnoredTag = "Enemy";

    float DamageOfMob = 0;
    /// The share of each hit that it absorbs.
    float Armor = 0;
    float Health = 0;
    bool IsDead = false;

    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_rangedAimPoint)); }

    /// Does nothing to a creature that has no record.
    void Damage(float value, Node& sender) override;
    bool CanBeDamaged() const override { return !IsDead; }
    /// While it is unaware of the player.
    bool CanBeCritical() const override;

    bool IsHuman() const override;
    bool IsAgressive() const override;
    Node& GetRangedAimPoint() const override { return *_rangedAimPoint; }
    std::string GetMobID() const override;
    float GetHealth() const override { return Health; }

protected:
    /// Gives it full health.
    void SetMob(const MobsDef& def);
    /// What becomes of the body.
    virtual void OnKilled() = 0;
    void ReportDeath() const;

    const MobsDef* _def = nullptr;

private:
    void OnCreate() override;

    Ref<Node> _rangedAimPoint;
    Ref<CreatureBrain> _brain;
};

/// A hunter: he is sent after the player, is never saved and leaves nothing.
class AggroIslandMob : public Creature {
public:
    void Declare(Fields& fields) override;
    using Creature::SetMob;

private:
    void OnKilled() override;
};

} // namespace mt
