/*
 * Makes the main camera the map's origin, then on each late frame works out the range from the
 * map's size and has every registered receiver place itself. Until a receiver has registered as
 * origin, the late frame does nothing.
 */
#include "kit/minimap/MiniMapMain.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "kit/minimap/MiniMapReceiver.h"

namespace mt {

void MiniMapMain::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_scale));
    fields.Check(_scale > 0, "_scale", "must be positive");
    fields.Required(MT_FIELD(_materialForMiniMapUnit));
}

Routine MiniMapMain::MarkCamera() {
    while (!Camera::Main()) co_await NextFrame();
    Node& camera = Camera::Main()->Owner();
    // A camera that already carries a receiver keeps that receiver's own settings.
    if (camera.Get<MiniMapReceiver>()) co_return;
    camera.Add<MiniMapReceiver>([](MiniMapReceiver& receiver) {
        receiver._isOrigin = true;
        receiver._mapUnit._sprite = MiniMapReceiver::GetMiniMapSprite("pers");
    });
}

void MiniMapMain::OnLateFrame() {
    if (!_originUnit) return;
    // Measured on every frame, because the window can change its shape.
    const float radius = Owner().GetOrAdd<Rect>().Size().x / 2;
    // A radius of 100 at scale 5 is 20 metres, kept as 400 to compare with squared distances.
    _sqrRadiusToShow = radius * radius / (_scale * _scale);
    // The two lengths add up to the full radius, 70 and 30 for 100.
    _materialForMiniMapUnit->SetFloat("_Radius", radius * 0.7f);
    _materialForMiniMapUnit->SetFloat("_ToAlphaLength", radius * 0.3f);
    _materialForMiniMapUnit->SetVector("_CenterPos",
                                       Vec4(Canvas::FromScreenCenter(Owner().GetOrAdd<Rect>().ScreenCenter()), 0, 0));

    const Vec3 origin = _originUnit->Owner().Position();
    const float heading = _originUnit->Owner().Angles().y;
    for (const Ref<MiniMapReceiver>& unit : _units) unit->Place(*this, origin, heading);
}

} // namespace mt
