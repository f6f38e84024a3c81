/*
 * Reads swatches and ramps from JSON and works out the colours they finally show. A swatch keeps
 * its name beside its parsed colour, because recolouring looks it up by that name. Chain merges
 * two recolourings into one, and ColorOf applies the result just before brightness is multiplied
 * in.
 */
#include "engine/model/recipe/Paint.h"

namespace mt {
namespace {

// Both brightnesses count: "bark*0.8" with bark recoloured to "moss*0.5" gives moss at 0.4.
Swatch Recolored(const Swatch& swatch, const Recoloring& recoloring) {
    const Swatch* other = Find(recoloring, swatch.name);
    return other ? Swatch{other->name, other->color, other->brightness * swatch.brightness} : swatch;
}

} // namespace

void Read(const Json& json, Swatch& swatch) {
    const std::string& text = json.AsText();
    const size_t star = text.find('*');
    swatch = {text.substr(0, star)};
    if (star != std::string::npos) {
        const char* end = text.data() + text.size();
        const auto [rest, error] = std::from_chars(text.data() + star + 1, end, swatch.brightness);
        // The number must run to the end of the text, so "bark*0.8x" fails too.
        if (error != std::errc() || rest != end) json.Fail("a number must follow the *");
    }
    try {
        swatch.color = Parse<Color>(Json(swatch.name));
    } catch (const ContentError&) {
        json.Fail(fmt::format("\"{}\" is neither #RRGGBB nor a colour of the palette", swatch.name));
    }
}

void Read(const Json& json, SwatchRamp& ramp) {
    ramp.stops = json.IsArray() ? Parse<std::vector<Swatch>>(json) : std::vector{Parse<Swatch>(json)};
    if (ramp.stops.empty()) json.Fail("expected at least one colour");
}

// With bark to moss first and moss to snow second, bark ends as snow. For a name in both, the
// entry of `first` wins, since `second` would no longer meet the old name.
Recoloring Chain(const Recoloring& first, const Recoloring& second) {
    Recoloring both = second;
    for (const auto& [name, swatch] : first) both[name] = Recolored(swatch, second);
    return both;
}

Color ColorOf(const Swatch& swatch, const Recoloring& recoloring) {
    const Swatch shown = Recolored(swatch, recoloring);
    return Brighten(shown.color, shown.brightness);
}

std::vector<Color> ColorOf(const SwatchRamp& ramp, const Recoloring& recoloring) {
    std::vector<Color> colors;
    for (const Swatch& stop : ramp.stops) colors.push_back(ColorOf(stop, recoloring));
    return colors;
}

Color ColorAt(std::span<const Color> stops, float t) {
    // With three stops, t = 0.75 gives place 1.5, halfway between stops 1 and 2. At t = 1 there is
    // no next stop, so the index is held at the last.
    const float place = Clamp01(t) * static_cast<float>(stops.size() - 1);
    const auto before = static_cast<size_t>(place);
    return Lerp(stops[before], stops[std::min(before + 1, stops.size() - 1)], place - static_cast<float>(before));
}

Color Brighten(Color color, float factor) {
    return {Clamp01(color.r * factor), Clamp01(color.g * factor), Clamp01(color.b * factor), color.a};
}

} // namespace mt
