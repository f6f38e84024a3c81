#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Pointers.h"

namespace mt {

/// Dims the screen and stops every finger, but for a hole over one control.
class ModalBlockerUI : public Widget, public IHitFilter {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_frame)); }

    /// The hole stays where the target is now. `modalblockKoeff` scales the clear circle, not what can be touched.
    void ActivateHole(const Rect& target, float modalblockKoeff = 1);
    void DeactivateHole();
    Vec2 HoleCenter() const { return _holeCenter; }

    bool StopsFingerAt(Vec2 screenPoint) const override;

private:
    void DrawHole(Vec2 center, float radius);

    /// Round the control itself, since the clear circle takes in its neighbours too.
    Ref<Rect> _frame;
    // A square, in pixels.
    Vec2 _holeCenter;
    float _holeSide = 0;
};

} // namespace mt
