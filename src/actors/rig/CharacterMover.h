#pragma once

#include "engine/animation/Animator.h"

namespace mt {

class CharacterController;
class CreatureBrain;

struct MoveStats {
    /// How quickly the stride and the heading follow the input.
    float AnimSens = 7;
    /// Degrees that the look point may stray before a standing body turns on the spot.
    float RotationLuft = 60;
    float IKWeight = 1;
    float IKBodyWeight = 0.7f;
    float IKHeadWeight = 0.9f;
    /// Metres a second at full input, for the player's own body: our clips carry nobody over the ground.
    float WalkSpeed = 0;

    void Declare(Fields& fields);
};

class CharacterStats : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(MoveStats)); }

    mt::MoveStats MoveStats;
};

/// The names of the animator's parameters.
struct Moving {
    std::string Vertical = "Vert";
    std::string Horizontal = "Hor";
    std::string State = "State";
    std::string IsRot = "isRot";
    std::string Rot = "Rot";

    void Declare(Fields& fields);
};

/// Animates a humanoid's stride and turns it to its look point. Only the player's own body is also moved from here;
/// others are carried by their agents.
class CharacterMover : public Component {
public:
    using Companion = CharacterStats;

    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_animatorParams)); }

    /// `moveInput` is sideways and forward. Without `isSimpleRot` a standing body leaves turning to its clips. All
    /// three hold until the next call.
    void SetMoveInputs(Vec2 moveInput, Vec3 targetPos, bool isSimpleRot = true);
    void SetStateInput(float state) { _state = state; }
    Vec2 GetMoveInput() const { return _moveInput; }
    Vec3 GetTargetPos() const { return _targetPos; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPosed();
    void Turn(const MoveStats& stats);

    Moving _animatorParams;
    Ref<CharacterStats> _characterStats;
    Ref<Animator> _anim;
    /// Only on the player's body.
    Ref<CharacterController> _charContr;
    Ref<CreatureBrain> _brain;

    Vec2 _moveInput;
    Vec3 _targetPos;
    float _state = 0;
    bool _isSimpleRot = false;
    bool _isRotation = false;
    std::optional<Vec3> _oldPos;
};

} // namespace mt
