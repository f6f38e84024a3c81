#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// An unseen wall round the terrain on its node, wherever the sea gets too deep to wade in.
class WadingBorder : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_depth)); }

private:
    void OnCreate() override;

    float _depth = 0.9f;
};

} // namespace mt
