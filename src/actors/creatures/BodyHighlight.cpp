#include "actors/creatures/BodyHighlight.h"

#include "engine/render/MeshRenderer.h"

namespace mt {
namespace {

constexpr float FlashTime = 0.22f;

} // namespace

void BodyHighlight::Flash() {
    Animate(_flashColor, Color::Black, FlashTime,
            [this](Color glow) { Owner().Require<MeshRenderer>().OwnMaterial()->SetColor("_emission", glow); });
}

} // namespace mt
