/*
 * Keeps the table of named axes, which shares each axis with the control that registered it, so a
 * replaced axis lives on unread by name.
 */
#include "actors/input/CustomAxis.h"

#include "engine/base/Error.h"

namespace mt {

std::shared_ptr<CustomAxis> CustomAxis::Register(const std::string& name) {
    return (*AllAxis)[name] = std::make_shared<CustomAxis>();
}

const CustomAxis& CustomAxis::Named(std::string_view name) {
    if (const auto* axis = Find(*AllAxis, name)) return **axis;
    throw Error("no control has the axis \"{}\"", name);
}

} // namespace mt
