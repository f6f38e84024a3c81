#pragma once

#include "engine/scene/Scene.h"

namespace mt {

class CharacterAttacker;
class CharacterController;
class CharacterMover;

/// Turns the move and look axes into a stride and a look point in front of the head. The look point is a node of the
/// scene, "CharTarget", that its owner keeps for as long as it lives.
struct MovingInput {
    struct Inputs {
        /// Sideways and forward, each in [-1, 1].
        Vec2 moveInput;
        Vec3 targetPos;
    };

    /// While there is one, the look follows it and ignores the look axes.
    Ref<Node> _lookAtTrans;
    std::string _moveVertInput = "Vertical";
    std::string _moveHorInput = "Horizontal";
    std::string _mouseVertInput = "Mouse Y";
    std::string _mouseHorInput = "Mouse X";
    /// Of the look point from the head, in the look's rotation.
    Vec3 _targetOffset{0, 0, 10};
    /// Degrees of turn for each unit of the look axes.
    float _targetSens = 3;
    /// How quickly the look closes in on where it is sent, as a share of the way each second.
    float _lookAtTargetSens = 3;
    /// Of the pitch, which is positive downward.
    float _minLimit = -10;
    float _maxLimit = 80;

    void Declare(Fields& fields);

    void Init(const Ref<Node>& head);
    Inputs SetInputs(float deltaTime);
    void SetLookAtTarget(Ref<Node> target) { _lookAtTrans = std::move(target); }
    /// Takes the look point away with its owner.
    void Release();

private:
    Ref<Node> _targetTrans;
    Ref<Node> _headTrans;
    /// Pitch, yaw and roll.
    Vec3 _newTargetAngle;
};

/// Plays a humanoid rig from behind with the touch controls: the stick walks it, the look pad turns its look point,
/// and the attack button makes it strike.
class PlayerInput : public Component {
public:
    void Declare(Fields& fields) override;

    CharacterMover& GetCharacterMover() const { return *_charMover; }
    MovingInput& GetFirstPersonMovingInput() { return _firstPersonMoving; }
    /// What aim assist has locked the look on, if anything.
    Ref<Node> GetLookTarget() const { return _target; }
    void SetLookAtTarget(Ref<Node> target);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override { _firstPersonMoving.Release(); }

    MovingInput _firstPersonMoving;
    std::string _attackInput = "Fire1";

    Ref<CharacterMover> _charMover;
    Ref<CharacterAttacker> _charAttacker;
    Ref<CharacterController> _charContr;
    Ref<Node> _headTrans;
    Ref<Node> _target;
};

} // namespace mt
