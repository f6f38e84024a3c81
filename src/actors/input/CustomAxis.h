#pragma once

#include <memory>

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"

namespace mt {

/// An analogue value that an on-screen control writes and the game reads by name.
class CustomAxis {
public:
    /// A later axis replaces an earlier one of its name.
    static inline Global<OrderedMap<std::string, std::shared_ptr<CustomAxis>>> AllAxis;

    static std::shared_ptr<CustomAxis> Register(const std::string& name);
    /// Throws when no control has registered the name.
    static const CustomAxis& Named(std::string_view name);
    /// The value of the axis of this name; throws as `Named` does.
    static float ValueOf(std::string_view name) { return Named(name).GetAxisValue(); }

    /// Not clamped.
    float GetAxisValue() const { return Value + DeviceValue; }

    /// From fingers on the control.
    float Value = 0;
    /// From the keys or the mouse that stand in for it.
    float DeviceValue = 0;
};

} // namespace mt
