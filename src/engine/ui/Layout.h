#pragma once

#include "engine/ui/Rect.h"

namespace mt {

/// Lines up the node's children on every frame: those that are switched on and do not float.
class Layout : public Widget {
public:
    enum class Kind { Row, Column, Grid };

    Kind kind = Kind::Row;
    Vec2 spacing;
    Edges padding;
    /// Where the children stand when there is room to spare: named like an anchor.
    Anchor align = Anchor::At({0, 1});
    /// A grid gives every child this size, and as many columns as fit unless they are given.
    Vec2 cell{128};
    int columns = 0;
    /// The children of a row or a column share its length equally.
    bool shares = false;
    /// They take its whole thickness.
    bool stretches = false;
    /// The rectangle takes the length of its contents; a grid's, their height.
    bool fits = false;

    void Declare(Fields& fields) override;

    /// Does the work now, also while inactive.
    void Arrange();

private:
    void OnEnable() override;
    void OnDisable() override;
    void ArrangeLine(const std::vector<Ref<Rect>>& children);
    void ArrangeGrid(const std::vector<Ref<Rect>>& children);
};

} // namespace mt
