#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"

namespace mt {

class Canvas;
class Graphic;

/// Where a rectangle holds on to its parent, in fractions of the parent from its bottom left. Along an axis on which
/// `min` and `max` differ, it stretches. In content: [x, y], [x0, y0, x1, y1] or a name such as "top-left".
struct Anchor {
    Vec2 min{0};
    Vec2 max{1};

    static Anchor At(Vec2 point) { return {point, point}; }
};

void Read(const Json& json, Anchor& anchor);

/// Takes points of a rectangle, from its bottom left corner, to screen pixels.
struct Placement {
    Vec2 origin;
    Vec2 right{1, 0};
    Vec2 up{0, 1};
    Vec2 size;

    Vec2 ToScreen(Vec2 point) const { return origin + right * point.x + up * point.y; }
    /// Infinite for a rectangle that is scaled to nothing.
    Vec2 ToLocal(Vec2 screenPoint) const;
    bool Contains(Vec2 screenPoint) const;
    ScreenBox Box() const;
    /// Pixels to a canvas unit.
    float Scale() const { return std::max(glm::length(right), glm::length(up)); }
};

/// A node's place in the interface, in canvas units with y up. The node's own scale and roll apply about the pivot.
/// One that is given neither an anchor nor a size fills its parent.
class Rect : public Component {
public:
    Anchor anchor;
    /// The point of the rectangle, in fractions, that `position` places. An anchor in content sets it to match.
    Vec2 pivot{0.5f};
    /// From the anchor to the pivot.
    Vec2 position;
    /// Along the axes that do not stretch.
    Vec2 size{100};
    /// Along the axes that do.
    Edges margin;

    // These three hold for everything below too.

    /// Leaves touches alone.
    float alpha = 1;
    /// Darkens: how a control shows that it is pressed or out of use.
    float brightness = 1;
    /// Nothing is drawn or touched outside this rectangle.
    bool clips = false;

    /// A layout on the parent leaves it where it is.
    bool floats = false;

    void Declare(Fields& fields) override;

    /// As it comes out.
    Vec2 Size() const;
    /// The nearest rectangle above, if any.
    Ref<Rect> Parent() const;
    Placement Place() const;
    Placement PlaceIn(const Placement& parent) const;

    bool Contains(Vec2 screenPoint) const { return Place().Contains(screenPoint); }
    Vec2 ScreenCenter() const;
    /// Of the pivot, in pixels.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 screenPoint);

private:
    Vec2 SizeIn(Vec2 parentSize) const;
    Placement ParentPlace() const;
};

/// A component that lives in a rectangle.
class Widget : public Component {
public:
    using Companion = Rect;

    /// Added if the node has none.
    Rect& GetRect() const;

private:
    mutable Ref<Rect> _rect;
};

} // namespace mt
