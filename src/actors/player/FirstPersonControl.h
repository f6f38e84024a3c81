#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class Animator;
class CharacterController;
class FPCharacterAttacker;
class NavAgent;

/// The player's body: turns the view, walks, crouches and passes the attack button on.
class FirstPersonControl : public Component {
public:
    enum class MoveStyle { Walk, Run, Crouch };
    enum class ControlType { Player, AutoHarvester };

    void Declare(Fields& fields) override;

    /// The eyes.
    Node& CameraParent() const { return *_cameraParent; }

    MoveStyle CurrentMoveStyle() const { return _currentMoveStyle; }
    void SetMoveStyle(MoveStyle style) { _currentMoveStyle = style; }
    void SetMoveStyleRun() { SetMoveStyle(MoveStyle::Run); }
    ControlType CurrentControlType() const { return _currentControlType; }
    void SetControlType(ControlType type) { _currentControlType = type; }

    /// While there is one, the view follows it and ignores the look axes. Aim assist writes this on every frame.
    void SetLookAtTarget(Ref<Node> target) { _currentTarget = std::move(target); }
    /// The yaw and the pitch that would face it.
    float GetYAngleForTarget(const Node& target) const;
    float GetXAngleForTarget(const Node& target) const;

    float GetResultSpeed() const;
    /// How fast the body really goes over the ground, whoever moves it.
    float GroundSpeed() const { return _groundSpeed; }

private:
    void OnStart() override;
    void OnFrame() override;

    void TakeCamera();
    Vec3 GetCameraOffset() const;
    void Look();
    void Walk();
    void MeasureSpeed();

    std::string _moveVertInput = "Vertical";
    std::string _moveHorInput = "Horizontal";
    std::string _mouseVertInput = "Mouse Y";
    std::string _mouseHorInput = "Mouse X";
    std::string _attackInput = "Fire1";
    Ref<Node> _cameraParent;
    /// Of the pitch, which is positive downward.
    float _minLimit = -10;
    float _maxLimit = 80;
    float _speed = 10;
    /// How quickly the view closes in on a target.
    float _lookSens = 20;
    Vec3 _crouchOffset{0, -2, 0};
    Vec3 _autoHarvestOffset{0, 0.1f, 0};
    float _moveStyleSwitchSpeed = 5;

    Ref<CharacterController> _characterController;
    Ref<Animator> _anim;
    Ref<NavAgent> _agent;
    Ref<FPCharacterAttacker> _characterAttacker;

    MoveStyle _currentMoveStyle = MoveStyle::Run;
    ControlType _currentControlType = ControlType::Player;
    Ref<Node> _currentTarget;
    Vec3 _startCameraPos;
    Vec3 _oldPos;
    float _groundSpeed = 0;
};

} // namespace mt
