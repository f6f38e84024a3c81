#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// Lights up the model on its node: for a moment when it is hit, and round the edge while it holds loot.
class BodyHighlight : public Component {
public:
    void Declare(Fields& fields) override;

    void Flash();
    void SetOutline(bool state);

private:
    void Paint(std::string_view property, Color color);

    Color _flashColor{0.9f, 0.3f, 0.2f, 1};
    Color _outlineColor{1, 0.75f, 0.3f, 1};
};

} // namespace mt
