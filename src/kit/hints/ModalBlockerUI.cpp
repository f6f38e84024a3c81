/*
 * Keeps a drawn hole and a touch hole over one control: activating sets both from the same centre,
 * and deactivating shrinks both to nothing.
 */
#include "kit/hints/ModalBlockerUI.h"

#include "engine/render/Material.h"
#include "engine/ui/Ui.h"

namespace mt {

void ModalBlockerUI::ActivateHole(const Rect& target, float modalblockKoeff) {
    const Vec2 size = target.Size();
    _holeCenter = target.ScreenCenter();
    _frame->Owner().SetActive(true);
    _frame->size = size + 12.0f;
    _frame->SetScreenPosition(_holeCenter);
    // The shorter side in pixels, for the finger test: a 200 by 80 target at scale factor 2 gives
    // a square of 160.
    _holeSide = std::min(size.x, size.y) * Canvas::ScaleFactor();
    DrawHole(Canvas::FromScreenCenter(_holeCenter), std::max(size.x, size.y) * modalblockKoeff);
}

void ModalBlockerUI::DeactivateHole() {
    _holeSide = 0;
    _frame->Owner().SetActive(false);
    DrawHole({}, 0);
}

bool ModalBlockerUI::StopsFingerAt(Vec2 screenPoint) const {
    const Vec2 offset = glm::abs(screenPoint - _holeCenter);
    // With a side of 0 this holds for every point, even the centre itself.
    return std::max(offset.x, offset.y) >= _holeSide / 2;
}

void ModalBlockerUI::DrawHole(Vec2 center, float radius) {
    Material& material = *Owner().Require<Image>().material;
    material.SetVector("_CenterPos", Vec4(center, 0, 0));
    material.SetFloat("_Radius", radius);
    material.SetFloat("_ToAlphaLength", radius);
}

} // namespace mt
