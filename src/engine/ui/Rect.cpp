/*
 * Works out where a rect lies on the screen from its anchor, margins, size, pivot and the node's
 * own scale and rotation. Place climbs to the topmost rect, whose parent is the screen, and each
 * level then builds its placement from the one above through PlaceIn. Nothing of this is stored,
 * so a changed parent shows in the next call, and each call costs the climb again.
 */
#include "engine/ui/Rect.h"

#include "engine/ui/Canvas.h"

namespace mt {

void Read(const Json& json, Anchor& anchor) {
    if (json.IsArray()) {
        // Two numbers make both corners the same point, so [0.5, 1] equals "top"; four give the
        // low corner, then the high one.
        const Vec4 corners = json.Items().size() == 2 ? Vec4(Parse<Vec2>(json), Parse<Vec2>(json)) : Parse<Vec4>(json);
        anchor = {{corners.x, corners.y}, {corners.z, corners.w}};
        return;
    }
    static const std::pair<std::string_view, Anchor> named[] = {
        {"top-left", Anchor::At({0, 1})},      {"top", Anchor::At({0.5f, 1})},
        {"top-right", Anchor::At({1, 1})},     {"left", Anchor::At({0, 0.5f})},
        {"center", Anchor::At({0.5f, 0.5f})},  {"right", Anchor::At({1, 0.5f})},
        {"bottom-left", Anchor::At({0, 0})},   {"bottom", Anchor::At({0.5f, 0})},
        {"bottom-right", Anchor::At({1, 0})},  {"stretch", {{0, 0}, {1, 1}}},
        {"stretch-x", {{0, 0.5f}, {1, 0.5f}}}, {"stretch-y", {{0.5f, 0}, {0.5f, 1}}},
        {"stretch-top", {{0, 1}, {1, 1}}},     {"stretch-bottom", {{0, 0}, {1, 0}}},
        {"stretch-left", {{0, 0}, {0, 1}}},    {"stretch-right", {{1, 0}, {1, 1}}},
    };
    const auto* found = std::ranges::find(named, json.AsText(), [](const auto& entry) { return entry.first; });
    if (found == std::end(named)) json.Fail(fmt::format("\"{}\" is no anchor", json.AsText()));
    anchor = found->second;
}

Vec2 Placement::ToLocal(Vec2 screenPoint) const {
    const glm::mat2 axes(right, up);
    // Axes that have collapsed, as under a scale of zero, have no inverse; infinity makes Contains
    // answer false.
    return glm::determinant(axes) == 0 ? Vec2(Infinity) : glm::inverse(axes) * (screenPoint - origin);
}

bool Placement::Contains(Vec2 screenPoint) const {
    const Vec2 point = ToLocal(screenPoint);
    return point.x >= 0 && point.y >= 0 && point.x <= size.x && point.y <= size.y;
}

ScreenBox Placement::Box() const {
    ScreenBox box;
    for (const Vec2& corner : {Vec2(0), Vec2(size.x, 0), Vec2(0, size.y), size})
        box = {glm::min(box.min, ToScreen(corner)), glm::max(box.max, ToScreen(corner))};
    return box;
}

void Rect::Declare(Fields& fields) {
    // The order matters: a size alone centres the anchor, a given anchor replaces that and moves
    // the pivot to its own middle, and a given pivot has the last word. "top-right" thus sets the
    // pivot to (1, 1).
    if (fields.Optional(MT_FIELD(size))) anchor = Anchor::At(Vec2(0.5f));
    if (fields.Optional(MT_FIELD(anchor))) pivot = (anchor.min + anchor.max) / 2.0f;
    fields.Optional(MT_FIELD(pivot));
    fields.Optional("at", position);
    fields.Optional(MT_FIELD(margin));
    fields.Optional(MT_FIELD(alpha));
    fields.Optional(MT_FIELD(clips));
    fields.Optional(MT_FIELD(floats));
}

Ref<Rect> Rect::Parent() const {
    const Ref<Node> parent = Owner().Parent();
    return parent ? parent->GetInParents<Rect>() : nullptr;
}

Vec2 Rect::SizeIn(Vec2 parentSize) const {
    // Each axis is decided by itself: in a parent 800 wide, "stretch-x" with margins of 30 and 10
    // gives a width of 760, while the height stays `size.y`.
    const Vec2 stretched = glm::max((anchor.max - anchor.min) * parentSize - margin.Total(), 0.0f);
    return glm::mix(stretched, size, glm::equal(anchor.min, anchor.max));
}

Vec2 Rect::Size() const {
    if (anchor.min == anchor.max) return size;
    const Ref<Rect> parent = Parent();
    return SizeIn(parent ? parent->Size() : Canvas::ScreenPlace().size);
}

Placement Rect::ParentPlace() const {
    const Ref<Rect> parent = Parent();
    return parent ? parent->Place() : Canvas::ScreenPlace();
}

Placement Rect::Place() const { return PlaceIn(ParentPlace()); }

Placement Rect::PlaceIn(const Placement& parent) const {
    const Vec2 extent = SizeIn(parent.size);
    // On a stretched axis the pivot is measured from the low margin: 30 + 0.5 * 760 = 410 in that
    // example. On a point axis it stands at the anchor itself, and margins do not count.
    const Vec2 inset = glm::mix(margin.Low() + pivot * extent, Vec2(0), glm::equal(anchor.min, anchor.max));
    const Vec2 pivotOnScreen = parent.ToScreen(anchor.min * parent.size + inset + position);

    const Vec3 scale = Owner().LocalScale();
    const Vec2 across(Owner().LocalRotation() * Axis::Right);
    const Vec2 right = (parent.right * across.x + parent.up * across.y) * scale.x;
    // `across` turned by a quarter, so both axes rotate together. Scale lengthens the axes and
    // leaves the extent in local units.
    const Vec2 up = (parent.up * across.x - parent.right * across.y) * scale.y;
    // Stepping back from the pivot to the low corner makes rotation and scale work about the
    // pivot.
    return {pivotOnScreen - right * (pivot.x * extent.x) - up * (pivot.y * extent.y), right, up, extent};
}

Vec2 Rect::ScreenCenter() const {
    const Placement place = Place();
    return place.ToScreen(place.size / 2.0f);
}

Vec2 Rect::ScreenPosition() const {
    const Placement place = Place();
    return place.ToScreen(place.size * pivot);
}

void Rect::SetScreenPosition(Vec2 screenPoint) {
    const Placement parent = ParentPlace();
    const Vec2 shift = parent.ToLocal(screenPoint) - parent.ToLocal(ScreenPosition());
    // A collapsed parent yields infinity minus infinity, which is not a number; the position is
    // then left alone.
    if (std::isfinite(shift.x + shift.y)) position += shift;
}

Rect& Widget::GetRect() const {
    // Looked up on first use and kept; a node without a rect gets one here, even though the method
    // is const.
    if (!_rect.Identity()) _rect = Owner().GetOrAdd<Rect>();
    return *_rect;
}

} // namespace mt
