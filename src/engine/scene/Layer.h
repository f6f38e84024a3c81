#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace mt {

class Json;

/// One of the names in "Configs/Layers". Cameras and collision queries choose nodes by layer.
struct Layer {
    int index = 0;

    /// Throws for an unknown name.
    static Layer Named(std::string_view name);
    bool operator==(const Layer&) const = default;
};

/// A set of layers; all of them by default. In content: a list of names, or `{"except": [...]}`.
struct LayerMask {
    uint32_t bits = ~0u;

    static LayerMask Of(std::initializer_list<std::string_view> names);
    bool Has(Layer layer) const { return bits >> layer.index & 1; }
    LayerMask operator~() const { return {~bits}; }
    LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    bool operator==(const LayerMask&) const = default;
};

void Read(const Json& json, Layer& layer);
void Read(const Json& json, LayerMask& mask);

} // namespace mt
