#include "actors/creatures/BodyHighlight.h"

#include "engine/render/MeshRenderer.h"

namespace mt {
namespace {

constexpr float FlashTime = 0.22f;

} // namespace

void BodyHighlight::Declare(Fields& fields) {
    fields.Optional("_flashColor", _flashColor);
    fields.Optional("_outlineColor", _outlineColor);
}

void BodyHighlight::Flash() {
    Animate(_flashColor, Color::Black, FlashTime, [this](Color glow) { Paint("_emission", glow); });
}

void BodyHighlight::SetOutline(bool state) { Paint("_outlineColor", state ? _outlineColor : Color::Black); }

void BodyHighlight::Paint(std::string_view property, Color color) {
    Owner().Require<MeshRenderer>().OwnMaterial()->SetColor(property, color);
}

} // namespace mt
