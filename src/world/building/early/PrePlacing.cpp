/*
 * Moves a placer to where the camera looks, tests whether its object has room, and creates the
 * object on a fitting touch. OnFrame works in that order and leaves the result in the stability
 * value, which PrePlaceColor reads later in the frame to tint the placer.
 */
#include "world/building/early/PrePlacing.h"

#include "actors/input/CustomTouchPad.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Pointers.h"

namespace mt {

void PlaceParameters::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_checkLayers));
    fields.Optional(MT_FIELD(_offsetPos));
    fields.Required(MT_FIELD(_colliders));
}

bool PlaceParameters::CheckVolume(const Node& placeTrans) const {
    return std::ranges::all_of(_colliders, [&](const Ref<BoxCollider>& box) {
        // Uses the placer's present pose, so the placer must be moved and turned before this is
        // called. Only the box's own centre and size count, not the place of the node that holds
        // it.
        return IsVolumeFree(placeTrans.GetPose(), box->Center(), box->Size(), _checkLayers, 1);
    });
}

void PrePlacing::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_nextPlacingLevel));
    fields.Required(MT_FIELD(_place));
    fields.Required(MT_FIELD(_placingLayers));
    fields.Optional(MT_FIELD(_placeDistance));
}

void PrePlacing::OnFrame() {
    // Stays 0 on every early return below, so no camera, no hit and no room all read as not
    // placeable.
    _stability = 0;
    const auto camera = Camera::Main();
    if (!camera) return;
    const Node& eye = camera->Owner();
    const Ray ray{eye.Position(), eye.Forward()};
    // Only the yaw is taken over, so looking up or down does not tip the object.
    Owner().SetAngles({0, eye.Angles().y, 0});
    const auto hit = Physics::Raycast(ray, _placeDistance, _placingLayers);
    if (!hit) {
        Owner().SetPosition(ray.At(_placeDistance));
        return;
    }
    Owner().SetPosition(hit->point + _place.GetOffsetPos());
    if (!_place.CheckVolume(Owner())) return;
    _stability = 100;
    const auto fingers = Input::Fingers();
    if (std::ranges::any_of(fingers, [](const Finger& finger) {
            // Only the frame in which the first finger lands counts, so holding it down does not
            // place an object every frame.
            if (finger.id != 0 || finger.phase != Finger::Phase::Began) return false;
            // Only a touch on the free part of the screen: one on a control, such as the toggle that puts the placer
            // away, is meant for it.
            const Ref<Node> touched = Pointers::TopHitAt(finger.position);
            return !touched || touched->GetInParents<CustomTouchPad>();
        }))
        Build();
}

void PrePlacing::Build() { Instantiate(_nextPlacingLevel, Owner().GetPose(), Scene::FindTagged("MainRaft")); }

// Running in the late frame lets the tint follow the value that OnFrame has just set, which is
// either 0 or 100.
void PrePlaceColor::OnLateFrame() {
    const auto color = ColorFor(_colorUnits, Owner().Require<PrePlacing>().GetStability());
    if (!color) return;
    for (const auto& look : Owner().GetAllInChildren<MeshRenderer>()) look->OwnMaterial()->SetColor("_color", *color);
}

} // namespace mt
