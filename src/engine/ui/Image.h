#pragma once

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace mt {

/// A sprite, or without one a plain box. A sprite with a border is cut in nine.
class Image : public Graphic {
public:
    /// Where the filled part starts. `Radial` runs clockwise from the top.
    enum class Fill { Left, Right, Bottom, Top, Radial };

    SpritePtr sprite;
    MaterialPtr material;
    Fill fill = Fill::Left;
    float fillAmount = 1;
    /// Shrinks the picture to keep its shape.
    bool keepsAspect = false;

    void Declare(Fields& fields) override;
    void Draw(DrawList& list, const Painting& painting) override;
    void Foresee(const Painting& painting) override;

private:
    struct Layout {
        Vec2 natural, size, low;
        /// Of the sprite, from its natural size to the box; and to pixels on the screen.
        float zoom, scale;
    };
    Layout LayOut(const Placement& place) const;
};

} // namespace mt
