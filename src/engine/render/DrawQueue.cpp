/*
 * Turns the drawables that a view may show into sorted, instanced batches. Gather asks the grid
 * for candidates and lets each submit itself, which can call back to ask what shows and to add
 * items; Sort then orders these by key and joins equal neighbours. What is known of the drawable
 * at hand, such as _submitter and _inView, holds only during its Submit. _entries, _keys and
 * _unsorted grow together, one index for all three, and batches keep addresses of mesh handles and
 * materials, which must outlive their use.
 */
#include "engine/render/DrawQueue.h"

#include <bit>
#include <numeric>

#include "engine/render/DrawableGrid.h"
#include "engine/render/Gizmos.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Roster.h"
#include "engine/scene/Node.h"

namespace mt {
namespace {

// Shares of the picture's height.
constexpr float SmallestShown = 0.004f;
constexpr float SmallestShadowCaster = 0.02f;

/// Anything narrower would fall between the texels of the contact map.
constexpr float SmallestContact = 0.45f;
constexpr float ContactSpread = 1.6f;

/// No foreground thing is farther from the camera than this, which spares the rest the search for their ancestors.
constexpr float ForegroundReach = 5;

/// Of something of this radius.
float LongestShadow(float radius) { return 10 + 6 * radius; }

void Prefetch(const void* object, size_t size) {
    for (size_t line = 0; line < size; line += 64) __builtin_prefetch(static_cast<const char*>(object) + line);
}

/// Bits that sort as the float does, for any but NaN.
uint32_t OrderedBits(float value) {
    // Among negative floats a larger pattern is a smaller number, so those are inverted, and the
    // rest are lifted above them: -2, -1 and 1 become 0x3FFFFFFF, 0x407FFFFF and 0xBF800000.
    const auto bits = std::bit_cast<uint32_t>(value);
    return bits & 0x8000'0000u ? ~bits : bits | 0x8000'0000u;
}

} // namespace

void DrawQueue::Gather(const View& view) {
    _view = view;
    _entries.clear();
    _keys.clear();
    _unsorted.clear();
    _foregrounds.clear();
    _inForeground = false;
    _contactShade = Material::Load("Materials/ContactShade");
    Roster<Foreground>::ForEachLive([&](Foreground& foreground) { _foregrounds.emplace_back(foreground.Owner()); });
    const auto mayShow = [this](const Sphere& sphere, float largest) { return MayShowAny(sphere, largest); };
    const auto holds = [this](const Sphere& sphere) {
        return std::pair(_view.frustum.Holds(sphere), _view.sun && _view.sun->frustum.Holds(sphere));
    };
    const auto& candidates = DrawableGrid::Get().Candidates(mayShow, holds);
    for (size_t i = 0; i < candidates.size(); ++i) {
        // Drawables and their nodes lie all over memory, and each waits for its own: ask for those a few ahead.
        if (i + 8 < candidates.size()) Prefetch(candidates[i + 8].drawable, sizeof(MeshRenderer));
        // Finding the node reads the drawable itself, which was asked for four steps before and
        // has had time to arrive.
        if (i + 4 < candidates.size()) {
            Prefetch(&candidates[i + 4].drawable->Owner(), sizeof(Node));
            candidates[i + 4].drawable->Prefetch();
        }
        const auto& [drawable, inView, inSunView] = candidates[i];
        if (!drawable->IsLive() || !drawable->SharedMaterial() || !view.layers.Has(drawable->Owner().GetLayer()))
            continue;
        _submitter = &drawable->Owner();
        _inForeground = FindsForeground();
        _inView = inView;
        _inSunView = inSunView;
        drawable->Submit(*this);
    }
    _inForeground = _inView = _inSunView = false;
    _submitter = nullptr;
    if (Gizmos::IsShown()) AddGizmos();
    Sort();
}

void DrawQueue::AddGizmos() {
    _gizmos = std::make_shared<Mesh>(Gizmos::Gather(_view.pose.position));
    if (!_gizmoMaterial) _gizmoMaterial = Material::Load("Materials/Unlit");
    Add({_gizmos, *_gizmoMaterial, _identity}, Pass::Blended);
}

std::span<const Batch> DrawQueue::Batches(Pass pass) const {
    // Halving works because the pass fills the top bits of the sort key, so _batches rises by
    // pass; a pass without batches gives an empty span.
    const auto first = std::ranges::lower_bound(_batches, pass, {}, &Batch::pass);
    return {first, std::ranges::upper_bound(first, _batches.end(), pass, {}, &Batch::pass)};
}

bool DrawQueue::Shows(const Sphere& sphere) const {
    return _view.frustum.Touches(sphere) && _view.ApparentHeight(sphere) > SmallestShown;
}

std::pair<bool, bool> DrawQueue::Shows(const Sphere& sphere, float widerRadius) const {
    // Where the submitter lies wholly in view, so does every centre: not outside at all.
    const float outside = _inView ? -Infinity : _view.frustum.Outside(sphere.center);
    // The apparent height grows with the radius.
    const float heightPerRadius = _view.ApparentHeight({sphere.center, 1});
    // With outside at 2 and 0.002 of height per radius, a radius of 1 fails and one of 3 passes,
    // as 0.006 is above 0.004.
    const auto shows = [&](float radius) { return outside <= radius && radius * heightPerRadius > SmallestShown; };
    return {shows(sphere.radius), shows(widerRadius)};
}

// Leaves out the tests of apparent height, so a yes means only that the members are worth asking
// one by one.
bool DrawQueue::MayShowAny(const Sphere& sphere, float largest) const {
    // Each test is one of those below, widened to the whole sphere and its largest member.
    if (_view.frustum.Touches({sphere.center, sphere.radius + largest})) return true;
    return _view.sun && _view.sun->frustum.Touches(sphere) &&
           _view.frustum.Touches(sphere, -_view.sun->towardsSun * LongestShadow(largest));
}

bool DrawQueue::ShowsShadowOf(const Sphere& sphere) const {
    if (!_view.sun || !(_inSunView || _view.sun->frustum.Touches(sphere)) ||
        _view.ApparentHeight(sphere) < SmallestShadowCaster)
        return false;
    // What lies out of view can still throw a shadow into it, so the sphere is swept away from the
    // sun: with a radius of 1, by 16.
    return (_inView || _view.frustum.Touches(sphere, -_view.sun->towardsSun * LongestShadow(sphere.radius))) &&
           !InForeground();
}

bool DrawQueue::FindsForeground() const {
    if (_foregrounds.empty() || glm::distance(_submitter->Position(), _view.pose.position) > ForegroundReach)
        return false;
    return std::ranges::any_of(_foregrounds, [&](const Ref<Node>& root) { return _submitter->IsInside(*root); });
}

void DrawQueue::Add(const DrawItem& placement) {
    const bool opaque = placement.material.GetShader()->blend == Blend::Opaque;
    if (InForeground())
        Add(placement, opaque ? Pass::Foreground : Pass::BlendedForeground);
    else if (opaque)
        Add(placement, placement.material.IsOutlined() ? Pass::Outlined : Pass::Opaque);
    else
        Add(placement, Pass::Blended);
}

void DrawQueue::Add(const DrawItem& placement, Pass pass) {
    if (!placement.mesh || placement.mesh->IsEmpty()) return;
    const bool blended = pass >= Pass::Blended;
    // A negative determinant turns the winding round, which matters only where back faces are
    // culled.
    const bool mirrored =
        !placement.material.GetShader()->twoSided && glm::determinant(glm::mat3(placement.matrix)) < 0;
    const auto entry = static_cast<uint32_t>(_entries.size());
    const uint64_t material = placement.material.Fingerprint(), mesh = placement.mesh->Revision();
    _entries.push_back({{pass, &placement.mesh, &placement.material, placement.bones, mirrored}, material, mesh});
    // Adding zero makes -0 into +0, which compare equal as floats but not as bits.
    const float distance = (blended ? -placement.distance : placement.distance) + 0.0f;
    // Opaque items sort by material and mesh first, to batch well, and then from near to far;
    // blended ones have zeros there and a negated distance, so within an order they go from far to
    // near. Flipping the top bit puts negative orders before 0. The last word holds the mirrored
    // bit, 32 bits of distance and 31 of entry number, so equal distances keep the order of
    // adding.
    _keys.push_back({(uint64_t(pass) << 32) | (uint32_t(placement.material.GetShader()->order) ^ 0x8000'0000u),
                     blended ? 0 : material, blended ? 0 : mesh,
                     (uint64_t(mirrored && !blended) << 63) | (uint64_t(OrderedBits(distance)) << 31) | entry});
    const Mat4 rows = glm::transpose(placement.matrix);
    _unsorted.push_back({{rows[0], rows[1], rows[2]}, placement.tint.ToVec4()});
}

void DrawQueue::AddContactShade(const Bounds& box, const Mat4& matrix) {
    const Vec3 center = TransformPoint(matrix, box.Center());
    const Vec3 size = box.Size();
    const Vec3 across = Flat(Vec3(matrix[0]) * size.x), along = Flat(Vec3(matrix[2]) * size.z);
    const float width = std::max(glm::length(across), glm::length(along));
    if (width < SmallestContact || !_view.zenith.frustum.Touches({center, width}) || InForeground()) return;
    // Tall things are mostly air, and flat ones hide little of the sky.
    const float height = glm::length(Vec3(matrix[1])) * size.y;
    // A box 1 high and 2 wide reaches the cap of 1 and is then scaled to about 0.93; one 0.2 high
    // and 2 wide gets about 0.25.
    const float strength = std::min(2.5f * height / width, 1.0f) * Lerp(1.0f, 0.6f, height / 6);
    const Mat4 footprint({across * ContactSpread, 0}, {along * ContactSpread, 0}, {0, -1, 0, 0}, {center, 1});
    Add({UnitQuad(), *_contactShade, footprint, 0, Color::White.WithAlpha(strength)}, Pass::Contact);
}

int DrawQueue::GroupOf(const SortKey& key) {
    const std::array<uint64_t, 4> group = key.Group();
    // Each drawable adds to a pass or two in turn, and the one before it mostly to the same groups.
    int& recent = _recentGroups[(key.passAndOrder >> 32) % _recentGroups.size()];
    if (recent >= 0 && SameGroup(_groups[recent].key, group)) return recent;
    recent = FindGroup(group);
    return recent;
}

// Uses open addressing, with -1 for a free slot. The number of slots stays a power of two, so that
// the mask can wrap the index, and the hash gives its upper half, where multiplying mixes best.
int DrawQueue::FindGroup(const std::array<uint64_t, 4>& group) {
    const auto slotOf = [this](const std::array<uint64_t, 4>& words) {
        uint64_t hash = words[3];
        for (int i = 0; i < 3; ++i) hash = (hash ^ words[i]) * 0x9E37'79B9'7F4A'7C15u;
        return size_t(hash >> 32) & (_groupSlots.size() - 1);
    };
    size_t slot = slotOf(group);
    for (; _groupSlots[slot] >= 0; slot = (slot + 1) & (_groupSlots.size() - 1))
        if (SameGroup(_groups[_groupSlots[slot]].key, group)) return _groupSlots[slot];
    _groupSlots[slot] = int(_groups.size());
    _groups.push_back({group});
    // Kept at most half full, so that a search ends soon.
    if (_groups.size() * 2 > _groupSlots.size()) {
        // Only the slots are laid out anew: groups keep their numbers, so what _groupOf already
        // holds stays right. The 33rd group turns 64 slots into 128.
        _groupSlots.assign(_groupSlots.size() * 2, -1);
        for (int known = 0; known < int(_groups.size()); ++known) {
            size_t free = slotOf(_groups[known].key);
            while (_groupSlots[free] >= 0) free = (free + 1) & (_groupSlots.size() - 1);
            _groupSlots[free] = known;
        }
    }
    return int(_groups.size()) - 1;
}

// Sorts by counting: the groups are sorted by key, each gets its run of places, and then only the
// entries within a run are compared, by a single number instead of the whole key.
void DrawQueue::Sort() {
    _groups.clear();
    if (_groupSlots.empty()) _groupSlots.resize(64);
    std::ranges::fill(_groupSlots, -1);
    _recentGroups.fill(-1);
    _groupOf.clear();
    for (const SortKey& key : _keys) {
        _groupOf.push_back(GroupOf(key));
        ++_groups[_groupOf.back()].count;
    }
    _groupOrder.resize(_groups.size());
    std::iota(_groupOrder.begin(), _groupOrder.end(), 0);
    std::ranges::sort(_groupOrder, {}, [&](int group) { return _groups[group].key; });
    int place = 0;
    // Groups of 3 and 2 entries start at 0 and 3; once filled, their `next` stands at 3 and 5.
    for (const int group : _groupOrder) {
        _groups[group].next = place;
        place += _groups[group].count;
    }
    _sorted.resize(_keys.size());
    for (size_t i = 0; i < _keys.size(); ++i) _sorted[_groups[_groupOf[i]].next++] = _keys[i].mirroredDistanceAndEntry;
    // Each group's entries now end at its `next`.
    for (const Group& group : _groups)
        std::sort(_sorted.begin() + (group.next - group.count), _sorted.begin() + group.next);

    // An item with bones always gets a batch to itself. Blended items can share one too, but only
    // where equal ones happen to follow each other by distance.
    const auto together = [](const Entry& a, const Entry& b) {
        return a.mesh == b.mesh && a.material == b.material && a.batch.pass == b.batch.pass &&
               a.batch.mirrored == b.batch.mirrored && a.batch.bones.empty() && b.batch.bones.empty();
    };
    _batches.clear();
    _instances.resize(_keys.size());
    const Entry* last = nullptr;
    for (size_t i = 0; i < _sorted.size(); ++i) {
        const auto index = static_cast<int>(_sorted[i] & 0x7fff'ffff);
        const Entry& entry = _entries[index];
        // Instances are laid out in drawing order, so a batch is one unbroken run of them.
        if (!last || !together(*last, entry)) _batches.emplace_back(entry.batch).firstInstance = static_cast<int>(i);
        ++_batches.back().instanceCount;
        _instances[i] = _unsorted[index];
        last = &entry;
    }
}

} // namespace mt
