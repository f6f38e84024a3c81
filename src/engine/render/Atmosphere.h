#pragma once

#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace mt {

/// A scene's own light, haze and wind: global shader values that hold while it is enabled.
class Atmosphere : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// How high the sun stands and its compass heading, in degrees.
    std::optional<Vec2> _sun;
    ShaderValues _values;
    ShaderValues _before;
};

} // namespace mt
