/*
 * Sets global shader values while enabled, and puts back on disable the ones it found.
 */
#include "engine/render/Atmosphere.h"

#include "engine/render/Graphics.h"

namespace mt {

void Atmosphere::Declare(Fields& fields) {
    fields.Optional("sun", _sun);
    fields.Optional("values", _values);
    for (const auto& [name, value] : _values)
        fields.Check(Graphics::Globals().contains(name), "values", name + " is not in Shaders/Globals");
}

void Atmosphere::OnEnable() {
    // Goes into `_values` before the loop, so the sun replaces a `_lightMain` listed there and is
    // restored like the rest. The final 0 marks a direction, not a point.
    if (_sun) _values["_lightMain"] = Vec4(Euler(-_sun->x, _sun->y, 0) * Axis::Forward, 0);
    for (const auto& [name, value] : _values) {
        _before[name] = Graphics::Globals().at(name);
        Graphics::SetGlobal(name, value);
    }
}

void Atmosphere::OnDisable() {
    for (const auto& [name, value] : _before) Graphics::SetGlobal(name, value);
}

} // namespace mt
