/*
 * Keeps the drawables in lists by square of ground, and does the filing late. `Refresh` only
 * queues a drawable; `FileChanges`, which `Candidates` runs first, files all that are queued and
 * then measures each changed square again. Each drawable stores its square and its slot there, so
 * whatever inserts into or erases from a list must renumber the members behind that place.
 */
#include "engine/render/DrawableGrid.h"

#include <algorithm>

#include "engine/base/Global.h"
#include "engine/render/Drawable.h"

namespace mt {
namespace {

Global<DrawableGrid> TheGrid;

// Height plays no part. Rounding down keeps x = -5 in square -1, apart from x = 5 in square 0,
// where truncation would join them. The step through 32 bits stops a negative z from spreading its
// sign over the half that holds x.
uint64_t SquareKey(Vec3 point) {
    const Vec3 square = point / DrawableGrid::SquareSize;
    return (uint64_t(uint32_t(FloorToInt(square.x))) << 32) | uint32_t(FloorToInt(square.z));
}

} // namespace

DrawableGrid& DrawableGrid::Get() { return *TheGrid; }

void DrawableGrid::Join(Drawable& drawable) {
    drawable._seniority = ++_joined;
    drawable._square = Nowhere;
    Refresh(drawable);
}

void DrawableGrid::Refresh(Drawable& drawable) {
    // However often a drawable moves between two questions, it is queued once, until `FileChanges`
    // lowers the flag.
    if (std::exchange(drawable._queued, true)) return;
    // Where nobody asks, the dead would pile up.
    if (_changed.size() == _changed.capacity()) std::erase_if(_changed, std::logical_not());
    _changed.emplace_back(drawable);
}

void DrawableGrid::FileChanges() {
    for (const Ref<Drawable>& ref : _changed) {
        if (Drawable* drawable = ref.Get()) {
            drawable->_queued = false;
            File(*drawable);
        }
    }
    _changed.clear();
    for (Square& square : _squares) {
        if (!std::exchange(square.changed, false)) continue;
        Bounds box;
        square.largest = 0;
        for (const Member& member : square.members) {
            box.Add({member.sphere.center - member.sphere.radius, member.sphere.center + member.sphere.radius});
            square.largest = std::max(square.largest, member.sphere.radius);
        }
        square.sphere = Sphere::Around(box);
        // A little larger, so that rounding never leaves out a member at the very edge.
        square.sphere.radius = square.sphere.radius * 1.01f + 0.01f;
    }
}

void DrawableGrid::File(Drawable& drawable) {
    const std::optional<Sphere> extent = drawable.Extent();
    int square = Unfiled;
    // The centre alone picks the square. A member may reach beyond it, since the square's sphere
    // is measured from its members and not from the ground.
    if (extent && extent->radius <= SquareSize) {
        const auto [found, isNew] = _squareAt.try_emplace(SquareKey(extent->center), int(_squares.size()));
        if (isNew) _squares.emplace_back();
        square = found->second;
        _squares[square].changed = true;
    }
    // Taken only now, because adding a square above may move all the lists.
    std::vector<Member>& members = ListOf(square);
    // What stays in its square keeps its place, which spares all that move within one.
    if (square == drawable._square && drawable._slot < members.size() &&
        members[drawable._slot].drawable == &drawable) {
        members[drawable._slot].sphere = extent.value_or(Sphere());
        return;
    }
    Unfile(drawable);
    // Clearing out the dead before the list grows shifts places, so it has to come before the
    // search for the slot.
    if (members.size() == members.capacity()) LetGo(members);
    // Keeps the oldest first in whatever order drawables are filed: among seniorities 2, 5 and 9,
    // a 7 goes into slot 2.
    const auto place = std::ranges::upper_bound(members, drawable._seniority, {}, &Member::seniority);
    const auto slot = size_t(place - members.begin());
    members.insert(place, {drawable, extent.value_or(Sphere()), drawable._seniority});
    drawable._square = square;
    Renumber(members, slot);
}

void DrawableGrid::Unfile(Drawable& drawable) {
    if (drawable._square == Nowhere) return;
    std::vector<Member>& members = ListOf(drawable._square);
    if (drawable._slot < members.size() && members[drawable._slot].drawable == &drawable) {
        members.erase(members.begin() + ptrdiff_t(drawable._slot));
        Renumber(members, drawable._slot);
    }
    // The list without squares has no sphere to measure, and its -1 is no index into `_squares`.
    if (drawable._square != Unfiled) _squares[drawable._square].changed = true;
    drawable._square = Nowhere;
}

void DrawableGrid::Renumber(std::vector<Member>& members, size_t slot) {
    for (; slot < members.size(); ++slot)
        if (Drawable* drawable = members[slot].drawable.Get()) drawable->_slot = slot;
}

void DrawableGrid::LetGo(std::vector<Member>& members) {
    // What has gone leaves its square no larger than it was, which is still a bound.
    const auto isGone = [](const Member& member) { return !member.drawable; };
    if (const auto first = std::ranges::find_if(members, isGone); first != members.end()) {
        const auto slot = size_t(first - members.begin());
        members.erase(std::remove_if(first, members.end(), isGone), members.end());
        Renumber(members, slot);
    }
}

} // namespace mt
