/*
 * Moves and zooms the world map's camera. In a frame, a glide asked for by SetPositionToMove comes
 * first; otherwise touches are followed unless a SimpleUI is active. Positions here are the
 * camera's own, and taking _camOffset away gives the point of the sea it looks at, which is what
 * AreaManager tests and clamps.
 */
#include "world/map/CameraMover.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Pointers.h"
#include "kit/SimpleUI.h"
#include "world/map/AreaIsland.h"
#include "world/map/AreaManager.h"
#include "world/travel/RaftMover.h"
#include "world/travel/TravelManager.h"

namespace mt {
namespace {

constexpr float DragPixels = 5;
constexpr float GlideEndDistance = 2;
constexpr float CoastEndDistance = 10;
/// The shape that the map is laid out for.
constexpr float WideAspect = 16.0f / 9;

} // namespace

void CameraMover::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_camOffset));
    fields.Optional(MT_FIELD(_moveCamSpeed));
    fields.Optional(MT_FIELD(_scrollSpeed));
    fields.Optional(MT_FIELD(_returningSpeed));
    fields.Optional(MT_FIELD(_currentFov));
    fields.Optional(MT_FIELD(_zoomBonus));
}

void CameraMover::OnStart() {
    _mainCam = Owner().Require<Camera>();
    _mainCam->fieldOfView = RestFov();
    Start(StartOverRaft());
}

Routine CameraMover::StartOverRaft() {
    // A raft under way has its place only when the way has been found.
    while (TravelManager::IsUnderWay() && !RaftMover::Instance()->IsSailing()) co_await NextFrame();
    _startDragPos = RaftMover::Instance()->Owner().Position() + _camOffset;
    Owner().SetPosition(_startDragPos);
    // The two positions are made equal so that the camera does not coast at once. A glide
    // requested during the wait keeps its own target.
    if (!_isMovingToPos) _newCamPos = _startDragPos;
}

void CameraMover::SetPositionToMove(Vec3 position) {
    _newCamPos = position + _camOffset;
    _isMovingToPos = true;
}

void CameraMover::OnFrame() {
    if (_isMovingToPos)
        Glide();
    else if (!SimpleUI::IsActiveAny())
        FollowTouches();
}

void CameraMover::Glide() {
    const float distance = glm::distance(Owner().Position(), _newCamPos);
    _isMovingToPos = distance > GlideEndDistance;
    // The speed falls with the distance: at 1.5, a camera 60 units away moves at 90 units a
    // second, and at 10 units away at 15. It would creep for long at the end, so the glide stops
    // once within GlideEndDistance.
    Owner().SetPosition(MoveTowards(Owner().Position(), _newCamPos, _moveCamSpeed * Time::Delta() * distance));
}

void CameraMover::FollowTouches() {
    const std::span<const Finger> fingers = Input::Fingers();
    const bool inside = AreaManager::Instance()->CanMoveCam(GroundPoint());
    if (fingers.size() == 1 && inside) {
        // Leaves the flag set, so a finger that was over the UI neither pans nor, when lifted,
        // picks the island behind a button.
        if (_isPointerOverGameObjectInLastFrame) return;
        Pan(fingers[0]);
    } else if (fingers.empty()) {
        // Out of bounds, the camera is drawn back once the fingers are lifted. Inside, it coasts
        // until within CoastEndDistance of the drag's target.
        if (!inside || glm::distance(_newCamPos, _startDragPos) > CoastEndDistance) Return();
        // Cleared only with no finger down, so the frame in which a drag ends is not taken for a
        // tap.
        _startDrag = false;
    }
    const bool overUi = !fingers.empty() && Pointers::IsOverUi(fingers[0].position);
    // Runs without a pinch as well, since Zoom also brings the view back to rest.
    Zoom(overUi ? 0 : Input::Pinch());
    _isPointerOverGameObjectInLastFrame = overUi;
}

void CameraMover::Pan(const Finger& finger) {
    if (glm::length(finger.movement) > DragPixels) {
        _startDrag = true;
        // Pixels are taken as world units, reversed so that the map follows the finger. For 20
        // pixels to the right the target lies 20 lower in x, and a frame of 1/60 second at speed
        // 1.5 covers 0.5 of it; coasting may use the rest.
        _newCamPos = Owner().Position() - Vec3(finger.movement.x, 0, finger.movement.y);
        Owner().SetPosition(LerpUnclamped(Owner().Position(), _newCamPos, _moveCamSpeed * Time::Delta()));
    } else if (finger.phase == Finger::Phase::Ended && !_startDrag) {
        ChooseIslandAt(finger.position);
    }
}

void CameraMover::Return() {
    // The clamp is for the ground point, so the offset comes off before it and goes back on after.
    // The box is flat at height 0, which also restores the camera's height.
    const Vec3 target = AreaManager::Instance()->GetClampedVector3(_newCamPos - _camOffset) + _camOffset;
    _startDragPos = Lerp(Owner().Position(), target, _moveCamSpeed * Time::Delta());
    Owner().SetPosition(_startDragPos);
}

void CameraMover::Zoom(float pinch) {
    const float rest = RestFov();
    float& fov = _mainCam->fieldOfView;
    // With a rest of 14 and a bonus of 4, the view stays between 10 and 18 degrees.
    fov = std::clamp(fov - _scrollSpeed * pinch, rest - _zoomBonus, rest + _zoomBonus);
    if (std::abs(fov - rest) > 0.1f) fov = Lerp(fov, rest, _returningSpeed * Time::Delta());
}

float CameraMover::RestFov() const {
    const float aspect = Screen::Aspect();
    if (aspect >= WideAspect) return _currentFov;
    // Widens the half-angle's tangent by as much as the window is narrower, which keeps the width
    // in view. For 14 degrees at 4:3 the tangent grows by a third, giving about 18.6 degrees.
    return 2 * Degrees(std::atan(std::tan(Radians(_currentFov / 2)) * WideAspect / aspect));
}

void CameraMover::ChooseIslandAt(Vec2 screenPoint) const {
    const auto hit = Physics::Raycast(_mainCam->ScreenRay(screenPoint));
    if (!hit || !hit->node->HasTag("Island")) return;
    const Ref<AreaIsland> island = hit->node->Get<AreaIsland>();
    if (island && island->CanTravel()) TravelManager::Instance()->ShowStartTripInformationCanvas(island->nameKey);
}

} // namespace mt
