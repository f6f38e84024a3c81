#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/Rect.h"
#include "kit/RedrawOnChange.h"

namespace mt {

/// The button over the current island: at rest it goes ashore, and during a slow trip it sells the rest as a fast one.
class OnIslandButtonUI : public Widget {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnButtonClick();
    void FinishFast();

    /// A child, since it is switched off.
    Ref<Button> _button;
    Ref<Node> _enterPanel;
    Ref<Node> _energyPanel;
    Ref<Label> _textEnergyCounter;
};

/// The trip's time, over the raft.
class OnPlayerBoatUI : public Widget {
public:
    void Declare(Fields& fields) override;

private:
    void OnLateFrame() override;

    Ref<Label> _timerText;
    Vec3 _timerOffset{0, 3, 0};
};

/// Names the island where the raft lies, or is heading.
class DestinationTitleUI : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnStart() override;
    void Draw();

    Ref<Label> _destinationTitle;
    Ref<Label> _destinationName;
    RedrawOnChange _redraw;
};

} // namespace mt
