#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// The circle that fills while something takes time, such as opening a chest.
class LongInteractionUI : public Component {
public:
    void Declare(Fields& fields) override;

    /// `endAction` runs when the circle is full, unless it is stopped first or `owner` is gone by then.
    void StartInteraction(const Tracked* owner, std::function<void()> endAction, float interactionTimer);
    void StopInteraction() { Owner().SetActive(false); }

private:
    Routine Fill(Ref<const Tracked> owner, std::function<void()> endAction, float duration);

    Ref<Image> _circleImage;
};

} // namespace mt
