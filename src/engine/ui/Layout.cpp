/*
 * Sizes and places child rects anew at every Layout stage while the component is enabled. Arrange
 * collects the children that take part and pins them to the parent's top left, then a line or a
 * grid pass places them through PlaceAt. A line pass first measures children that follow their
 * contents, which may arrange a nested layout, so inner sizes are settled before the outer layout
 * adds them up.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Label.h"

namespace mt {
namespace {

/// `corner` is the child's top left, measured right and down from the parent's.
void PlaceAt(Rect& child, Vec2 corner) {
    // Positions run upward from the anchor to the pivot: corner (10, 20), size (100, 50) and a
    // centred pivot give (60, -45).
    child.position = Vec2(corner.x, -corner.y - child.size.y) + child.pivot * child.size;
}

/// Lets a child whose size follows its contents find it.
void Measure(Rect& child) {
    if (const Ref<Layout> layout = child.Owner().Get<Layout>(); layout && layout->fits) layout->Arrange();
    if (const Ref<Label> label = child.Owner().Get<Label>(); label && label->grows != Label::Grow::None)
        label->FitRect();
}

} // namespace

void Layout::Declare(Fields& fields) {
    fields.Required(MT_FIELD(kind));
    fields.Optional(MT_FIELD(spacing));
    fields.Optional(MT_FIELD(padding));
    fields.Optional(MT_FIELD(align));
    fields.Optional(MT_FIELD(cell));
    fields.Optional(MT_FIELD(columns));
    fields.Optional(MT_FIELD(shares));
    fields.Optional(MT_FIELD(stretches));
    fields.Optional(MT_FIELD(fits));
}

void Layout::OnEnable() { Frame::On(Stage::Layout).Add(this, &Layout::Arrange); }
void Layout::OnDisable() { Frame::On(Stage::Layout).Remove(this); }

void Layout::Arrange() {
    std::vector<Ref<Rect>> children;
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        const Ref<Rect> child = Owner().Child(i).IsActiveSelf() ? Owner().Child(i).Get<Rect>() : nullptr;
        if (!child || child->floats) continue;
        child->anchor = Anchor::At({0, 1});
        children.push_back(child);
    }
    kind == Kind::Grid ? ArrangeGrid(children) : ArrangeLine(children);
}

void Layout::ArrangeLine(const std::vector<Ref<Rect>>& children) {
    const int along = kind == Kind::Column, across = 1 - along;
    const float gaps = spacing[along] * std::max<float>(std::ssize(children) - 1, 0);
    Vec2 room = GetRect().Size() - padding.Total();

    float length = gaps;
    for (const Ref<Rect>& child : children) {
        // Both sizes are set before Measure, so that a wrapping label finds its height for the
        // width it will really have.
        if (stretches) child->size[across] = room[across];
        if (shares) child->size[along] = (room[along] - gaps) / std::ssize(children);
        Measure(*child);
        length += child->size[along];
    }
    if (fits) {
        GetRect().size[along] = length + padding.Total()[along];
        room = GetRect().Size() - padding.Total();
    }

    const Vec2 share(align.min.x, 1 - align.min.y);
    // Negative when the children overflow. With 400 of room, three children of 100 and a spacing
    // of 10 take 320; centred, they start at 40, 150 and 260.
    float next = (room[along] - length) * share[along];
    for (const Ref<Rect>& child : children) {
        Vec2 corner = (room - child->size) * share;
        corner[along] = next;
        PlaceAt(*child, corner + Vec2(padding.left, padding.top));
        next += child->size[along] + spacing[along];
    }
}

void Layout::ArrangeGrid(const std::vector<Ref<Rect>>& children) {
    const Vec2 pitch = cell + spacing;
    const float width = GetRect().Size().x - padding.Total().x;
    // A row of n cells needs n pitches less one spacing. Cells of 128 with a spacing of 8 in 400
    // give 408.01 / 136, so 3; the 0.01 keeps rounding from losing the last one.
    const int perRow = columns > 0 ? columns : std::max(FloorToInt((width + spacing.x + 0.01f) / pitch.x), 1);
    const int rows = (static_cast<int>(children.size()) + perRow - 1) / perRow;
    // Without children there are no rows, and the clamp keeps the height from becoming minus one
    // spacing.
    const Vec2 used = glm::max(Vec2(perRow, rows) * pitch - spacing, 0.0f);
    if (fits) GetRect().size.y = used.y + padding.Total().y;

    const Vec2 spare = GetRect().Size() - padding.Total() - used;
    const Vec2 first = Vec2(padding.left, padding.top) + spare * Vec2(align.min.x, 1 - align.min.y);
    for (int i = 0; i < std::ssize(children); ++i) {
        children[i]->size = cell;
        PlaceAt(*children[i], first + Vec2(i % perRow, i / perRow) * pitch);
    }
}

} // namespace mt
