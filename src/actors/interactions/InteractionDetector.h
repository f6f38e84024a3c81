#pragma once

#include "actors/interactions/AbstractInteraction.h"

namespace mt {

/// On the player: selects the interaction under the crosshair, and runs it at the press of its mode's button.
class InteractionDetector : public Component {
public:
    Signal<AbstractInteraction&> OnInterectionCatch;
    /// Follows every catch, also when the object is destroyed or the mode changes.
    Signal<> OnInterectionLost;

    void Declare(Fields& fields) override;

    void SetInteractionType(InteractionType type);

private:
    void OnDisable() override { Select({}); }
    void OnLateFrame() override;

    Ref<AbstractInteraction> FindLookedAt() const;
    void Select(const Ref<AbstractInteraction>& interaction);
    bool IsRunRequested() const;

    InteractionType _interactionType = InteractionType::Default;
    float _castDistance = 4;
    LayerMask _castLayers;
    Ref<AbstractInteraction> _selected;
};

} // namespace mt
