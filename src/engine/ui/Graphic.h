#pragma once

#include "engine/ui/Rect.h"

namespace mt {

/// A graphic as it stands on the screen.
struct Painting {
    Placement place;
    /// What the rectangles above make of its colour.
    Color tint;
    std::optional<ScreenBox> clip;
};

/// Something that is drawn, can be touched, or both.
class Graphic : public Widget {
public:
    Color color;
    bool drawn = true;
    /// Stops fingers. Controls make their own node's graphic touchable.
    bool touchable = false;

    void Declare(Fields& fields) override {
        fields.Optional(MT_FIELD(color));
        fields.Optional(MT_FIELD(drawn));
        fields.Optional(MT_FIELD(touchable));
    }

    virtual void Draw(DrawList& list, const Painting& painting) = 0;
    /// Starts on other threads what `Draw` would wait for, painted so.
    virtual void Foresee(const Painting& /*painting*/) {}
};

} // namespace mt
