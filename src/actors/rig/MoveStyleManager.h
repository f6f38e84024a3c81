#pragma once

#include "engine/animation/Animator.h"

namespace mt {

/// Of a humanoid rig. The first-person body has an enumeration of its own.
enum class MoveStyle { Crouch, Walk, Run };

/// Eases the animator's "Sneak" to -1 for a crouch, 0 for a walk and 1 for a run.
class MoveStyleManager : public Component {
public:
    void Declare(Fields& fields) override;

    MoveStyle GetMoveStyle() const { return _moveStyle; }
    void SetMoveStyle(MoveStyle style) { _moveStyle = style; }
    /// Lets go of the crouch button; whoever reads that button changes the style.
    void SetStyleToRun();

private:
    void OnStart() override { _anim = Owner().Get<Animator>(); }
    void OnFrame() override;

    MoveStyle _moveStyle = MoveStyle::Walk;
    float _sens = 5;
    Ref<Animator> _anim;
};

} // namespace mt
