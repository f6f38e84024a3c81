#pragma once

#include "engine/ui/Label.h"

namespace mt {

class Animator;
class CharacterMover;

// Aids for filming a trailer in a developer scene.

/// Flies its camera from point to point, each leg in 1 / `_cameraSpeed` seconds, and after the last leg starts over.
class CameraMoverForTrailer : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnFrame() override;

    Ref<Node> _trailerCamera;
    float _cameraSpeed = 1;
    std::vector<Ref<Node>> _cameraPoints;
    /// The leg runs from the point before this one to this one.
    int _actualPoint = 1;
    float _time = 0;
};

/// A humanoid puppet that walks with the keys (not the touch controls) and animates its stride from how it moves.
class SimpleMoving : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_speed)); }

private:
    void OnStart() override;
    void OnFrame() override;

    float _speed = 3;
    std::vector<Ref<CharacterMover>> _charMovers;
    std::vector<Ref<Animator>> _anims;
    Vec3 _oldPos;
};

/// Counts frames each second in a label at the top left. It removes itself at start, so it never shows a count.
class FPS : public Label {
public:
    /// Its look comes from the screen's size.
    void Declare(Fields&) override {}

private:
    void OnStart() override;
    void OnFrame() override;
    Routine CountFrames();

    int _w = 0;
    int _h = 0;
    int _frames = 0;
    std::string _label;
};

} // namespace mt
