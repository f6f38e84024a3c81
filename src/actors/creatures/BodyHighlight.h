#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// Lights up the model on its node for a moment when it is hit.
class BodyHighlight : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_flashColor)); }

    void Flash();

private:
    Color _flashColor{0.9f, 0.3f, 0.2f, 1};
};

} // namespace mt
