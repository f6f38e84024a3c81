/*
 * Maps each layer name to its position in the "Configs/Layers" list, and lists of names to masks
 * with one bit per layer.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Fields.h"
#include "engine/base/Resources.h"

namespace mt {
namespace {

std::optional<Layer> FindLayer(std::string_view name) {
    const Json& list = Resources::LoadJson("Configs/Layers");
    // An index serves as a shift count on the 32 bits of a `LayerMask`, so 31 is the highest that
    // fits.
    if (list.Items().size() > 32) list.Fail("more than 32 layers");
    for (int index = 0; index < std::ssize(list.Items()); ++index)
        if (list.Items()[index].AsText() == name) return Layer{index};
    return std::nullopt;
}

} // namespace

Layer Layer::Named(std::string_view name) {
    if (const auto layer = FindLayer(name)) return *layer;
    throw Error("unknown layer \"{}\"", name);
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask{0};
    for (const std::string_view name : names) mask.bits |= 1u << Layer::Named(name).index;
    return mask;
}

void Read(const Json& json, Layer& layer) {
    const auto found = FindLayer(json.AsText());
    if (!found) json.Fail(fmt::format("unknown layer \"{}\"", json.AsText()));
    layer = *found;
}

void Read(const Json& json, LayerMask& mask) {
    mask.bits = 0;
    for (const Json& name : (json.IsObject() ? json["except"] : json).Items())
        mask.bits |= 1u << Parse<Layer>(name).index;
    // With "UI" at index 5, `{"except": ["UI"]}` first sets bit 5 alone; the complement then holds
    // the other 31 bits, those without a name included.
    if (json.IsObject()) mask = ~mask;
}

} // namespace mt
