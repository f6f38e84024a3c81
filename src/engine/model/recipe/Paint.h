#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/Fields.h"
#include "engine/base/OrderedMap.h"

namespace mt {

/// A colour in a recipe: "bark", "#8A5A32", or either made darker or lighter, "bark*0.8". It remembers its name so
/// that it can be recoloured.
struct Swatch {
    std::string name;
    Color color;
    float brightness = 1;

    bool operator==(const Swatch&) const = default;
};

/// One swatch, or a list of them spread evenly from 0 to 1.
struct SwatchRamp {
    std::vector<Swatch> stops;

    bool operator==(const SwatchRamp&) const = default;
};

void Read(const Json& json, Swatch& swatch);
void Read(const Json& json, SwatchRamp& ramp);

/// What to paint in place of each named colour.
using Recoloring = OrderedMap<std::string, Swatch>;

/// The recolouring that has the effect of `first`, then `second`.
Recoloring Chain(const Recoloring& first, const Recoloring& second);
Color ColorOf(const Swatch& swatch, const Recoloring& recoloring = {});
std::vector<Color> ColorOf(const SwatchRamp& ramp, const Recoloring& recoloring = {});
/// The colour at `t` among evenly spread stops, of which there is at least one.
Color ColorAt(std::span<const Color> stops, float t);
/// Leaves alpha alone.
Color Brighten(Color color, float factor);

} // namespace mt
