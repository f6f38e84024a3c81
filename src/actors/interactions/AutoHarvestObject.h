#pragma once

#include "actors/interactions/AbstractInteraction.h"

namespace mt {

struct AutoHarvestObject {
    /// What the harvester chooses from: every enabled chop and pick-up.
    static inline Global<std::vector<Ref<AbstractInteraction>>> Interactions;
};

/// An interaction that the harvester may run.
class HarvestInteraction : public AbstractInteraction {
protected:
    void OnEnable() override {
        AbstractInteraction::OnEnable();
        AutoHarvestObject::Interactions->emplace_back(this);
    }

    void OnDisable() override {
        AbstractInteraction::OnDisable();
        std::erase(*AutoHarvestObject::Interactions, this);
    }
};

} // namespace mt
