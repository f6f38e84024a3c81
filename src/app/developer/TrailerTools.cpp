/*
 * Drives a camera along a list of points, walks a puppet by the keys, and counts frames into a
 * label. The camera and the puppet work frame by frame from state kept between frames: the current
 * leg and its progress, or the last position. In the counter, `OnFrame` and the `CountFrames`
 * routine share `_frames` and `_label`: one adds, the other reads and resets once a second.
 */
#include "app/developer/TrailerTools.h"

#include "actors/AnimatorHashes.h"
#include "actors/rig/CharacterMover.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace mt {

void CameraMoverForTrailer::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_trailerCamera));
    fields.Optional(MT_FIELD(_cameraSpeed));
    fields.Required(MT_FIELD(_cameraPoints));
    fields.Check(_cameraPoints.size() >= 2, "_cameraPoints", "needs two points at least");
    fields.Optional(MT_FIELD(_actualPoint));
    // `OnFrame` reads this point and the one before it, so with three points only 1 and 2 are
    // valid.
    fields.Check(_actualPoint >= 1 && _actualPoint < std::ssize(_cameraPoints), "_actualPoint",
                 "must be the number of a point after the first");
    fields.Optional(MT_FIELD(_time));
}

void CameraMoverForTrailer::OnFrame() {
    if (_time < 1) {
        _time += Time::Delta() * _cameraSpeed;
        const Node& from = *_cameraPoints[_actualPoint - 1];
        const Node& to = *_cameraPoints[_actualPoint];
        _trailerCamera->SetPosition(Lerp(from.Position(), to.Position(), _time));
        _trailerCamera->SetRotation(Lerp(from.Rotation(), to.Rotation(), Clamp01(_time)));
        return;
    }
    // With three points the number goes 1, 2 and back to 1, so the camera jumps from the last
    // point to the first instead of flying back. The frame that switches legs does not move it.
    if (++_actualPoint == std::ssize(_cameraPoints)) _actualPoint = 1;
    _time = 0;
}

void SimpleMoving::OnStart() {
    _charMovers = Owner().GetAllInChildren<CharacterMover>();
    _anims = Owner().GetAllInChildren<Animator>();
    _oldPos = Owner().Position();
}

void SimpleMoving::OnFrame() {
    Node& self = Owner();
    const float delta = Time::Delta();
    // With time standing still there is no velocity to measure, and the division below would be by
    // zero.
    if (delta == 0) return;

    // The step since the last frame is turned into the node's own axes, so x is sideways and z is
    // forward. Going straight ahead at 3 units a second with a `_speed` of 3 gives an input of (0,
    // 1).
    const Vec3 velocity = glm::inverse(self.Rotation()) * ((self.Position() - _oldPos) / delta);
    // Stored before the keys move the node, so that this frame's step shows up in the next frame's
    // velocity.
    _oldPos = self.Position();
    const Vec2 moveInput = Vec2(velocity.x, velocity.z) / _speed;
    Log::Info("({:.2f}, {:.2f})", moveInput.x, moveInput.y);
    for (const Ref<CharacterMover>& mover : _charMovers)
        if (mover) mover->SetMoveInputs(moveInput, self.Position() + self.Forward() * 10.0f + Axis::Up, true);
    for (const Ref<Animator>& animator : _anims)
        if (animator) animator->SetFloat(AnimatorHashes::MoveSpeed, _speed);

    const Vec2 keys = Input::MoveAxes();
    self.Move(self.Forward() * _speed * delta * keys.y);
    self.Move(self.Right() * _speed * delta * keys.x);
}

void FPS::OnStart() {
    Destroy();
    const IVec2 screen = Screen::Size();
    _w = screen.x;
    _h = screen.y;
    // Whole pixels, as the screen counts them, turned into canvas units.
    const float unit = 1 / Canvas::ScaleFactor();
    Rect& rect = GetRect();
    rect.anchor = Anchor::At({0, 1});
    rect.pivot = {0, 1};
    rect.position = {};
    // Integer arithmetic, rounded down to whole pixels: a screen 1080 high gives a height of 21
    // and a text size of 108.
    const int height = _h * 2 / 100, textSize = _h * 10 / 100;
    rect.size = Vec2(_w, height) * unit;
    align = Anchor::At({0, 1});
    fontSize = static_cast<float>(textSize) * unit;
    color = Color::White;
    Start(CountFrames());
}

void FPS::OnFrame() {
    ++_frames;
    SetText(_label);
}

Routine FPS::CountFrames() {
    while (true) {
        co_await RealSeconds(1);
        // The label keeps the count of the last full second until the next one is over.
        _label = std::to_string(_frames);
        _frames = 0;
    }
}

} // namespace mt
