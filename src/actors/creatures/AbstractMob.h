#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// A creature, as aiming and the harvester see it.
class AbstractMob : public Component {
public:
    /// The enabled ones, dead or alive, in the order in which they were enabled.
    static inline Global<std::vector<Ref<AbstractMob>>> AbstractMobs;

    virtual bool IsHuman() const = 0;
    /// It is hunting the player now.
    virtual bool IsAgressive() const = 0;
    virtual bool CanBeDamaged() const = 0;
    virtual Node& GetRangedAimPoint() const = 0;
    /// "Undefined" without a design record.
    virtual std::string GetMobID() const = 0;
    virtual float GetHealth() const = 0;

protected:
    void OnEnable() override { AbstractMobs->emplace_back(this); }
    void OnDisable() override { std::erase(*AbstractMobs, this); }
};

} // namespace mt
