#pragma once

#include "engine/scene/Singleton.h"

namespace mt {

class Camera;
struct Finger;

/// On the world map's camera: one finger pans it or taps an island, two fingers or the wheel zoom for a moment.
class CameraMover : public SceneSingleton<CameraMover> {
public:
    void Declare(Fields& fields) override;

    /// Glides until it looks at this point of the sea. Touches are ignored meanwhile.
    void SetPositionToMove(Vec3 position);
    Vec3 GroundPoint() const { return Owner().Position() - _camOffset; }

private:
    void OnStart() override;
    void OnFrame() override;
    /// It starts over the raft, once that has been placed.
    int StepOrder() const override { return 20; }

    Routine StartOverRaft();
    void Glide();
    void FollowTouches();
    void Pan(const Finger& finger);
    void Return();
    void Zoom(float pinch);
    /// The field of view at rest: a window narrower than the map's layout sees as far to the sides, and more sea
    /// above and below.
    float RestFov() const;
    void ChooseIslandAt(Vec2 screenPoint) const;

    Vec3 _camOffset{10, 102.1f, -135};
    float _moveCamSpeed = 1.5f;
    /// Degrees for a pixel of pinch.
    float _scrollSpeed = 0.015f;
    float _returningSpeed = 3;
    /// The field of view at rest, and how far it may stray.
    float _currentFov = 14;
    float _zoomBonus = 4;

    Ref<Camera> _mainCam;
    /// Where a drag or a glide is taking the camera.
    Vec3 _newCamPos{0};
    /// Where the camera last stood while coasting.
    Vec3 _startDragPos{0};
    bool _isMovingToPos = false;
    bool _startDrag = false;
    bool _isPointerOverGameObjectInLastFrame = false;
};

} // namespace mt
