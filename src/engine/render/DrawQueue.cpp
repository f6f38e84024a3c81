#include "engine/render/DrawQueue.h"

#include <tuple>

#include "engine/render/Gizmos.h"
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

} // namespace

void DrawQueue::Gather(const View& view) {
    _view = view;
    _entries.clear();
    _unsorted.clear();
    _foregrounds.clear();
    _contactShade = Material::Load("Materials/ContactShade");
    Roster<Foreground>::ForEachLive([&](Foreground& foreground) { _foregrounds.emplace_back(foreground.Owner()); });
    Roster<Drawable>::ForEachLive([&](Drawable& drawable) {
        if (!drawable.SharedMaterial() || !view.layers.Has(drawable.Owner().GetLayer())) return;
        _submitter = drawable.Owner();
        drawable.Submit(*this);
    });
    if (Gizmos::IsShown()) AddGizmos();
    Sort();
}

void DrawQueue::AddGizmos() {
    _gizmos = std::make_shared<Mesh>(Gizmos::Gather(_view.pose.position));
    if (!_gizmoMaterial) _gizmoMaterial = Material::Load("Materials/Unlit");
    Add({_gizmos, *_gizmoMaterial, _identity}, Pass::Blended);
}

std::span<const Batch> DrawQueue::Batches(Pass pass) const {
    const auto found = std::ranges::equal_range(_batches, pass, {}, &Batch::pass);
    return {found.begin(), found.end()};
}

bool DrawQueue::Shows(const Sphere& sphere) const {
    return _view.frustum.Touches(sphere) && _view.ApparentHeight(sphere) > SmallestShown;
}

bool DrawQueue::ShowsShadowOf(const Sphere& sphere) const {
    if (!_view.sun || !_view.sun->frustum.Touches(sphere) || _view.ApparentHeight(sphere) < SmallestShadowCaster)
        return false;
    const float longestShadow = 10 + 6 * sphere.radius;
    return _view.frustum.Touches(sphere, -_view.sun->towardsSun * longestShadow) && !InForeground();
}

bool DrawQueue::InForeground() const {
    if (_foregrounds.empty() || glm::distance(_submitter->Position(), _view.pose.position) > ForegroundReach)
        return false;
    return std::ranges::any_of(_foregrounds, [&](const Ref<Node>& root) { return _submitter->IsInside(*root); });
}

void DrawQueue::Add(const Placement& placement) {
    const bool opaque = placement.material.GetShader()->blend == Blend::Opaque;
    if (InForeground())
        Add(placement, opaque ? Pass::Foreground : Pass::BlendedForeground);
    else if (opaque)
        Add(placement, placement.material.IsOutlined() ? Pass::Outlined : Pass::Opaque);
    else
        Add(placement, Pass::Blended);
}

void DrawQueue::Add(const Placement& placement, Pass pass) {
    if (!placement.mesh || placement.mesh->IsEmpty()) return;
    const bool blended = pass >= Pass::Blended;
    const bool mirrored =
        !placement.material.GetShader()->twoSided && glm::determinant(glm::mat3(placement.matrix)) < 0;
    _entries.push_back({.batch = {pass, &placement.mesh, &placement.material, placement.bones, mirrored},
                        .order = placement.material.GetShader()->order,
                        .distance = blended ? -placement.distance : placement.distance,
                        .material = placement.material.Fingerprint(),
                        .mesh = placement.mesh->Revision(),
                        .instance = static_cast<int>(_unsorted.size())});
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
    const float strength = std::min(2.5f * height / width, 1.0f) * Lerp(1.0f, 0.6f, height / 6);
    const Mat4 footprint({across * ContactSpread, 0}, {along * ContactSpread, 0}, {0, -1, 0, 0}, {center, 1});
    Add({UnitQuad(), *_contactShade, footprint, 0, Color::White.WithAlpha(strength)}, Pass::Contact);
}

void DrawQueue::Sort() {
    std::ranges::sort(_entries, [](const Entry& a, const Entry& b) {
        if (a.batch.pass != b.batch.pass) return a.batch.pass < b.batch.pass;
        if (a.batch.pass >= Pass::Blended)
            return std::tie(a.order, a.distance, a.instance) < std::tie(b.order, b.distance, b.instance);
        return std::tie(a.order, a.material, a.mesh, a.batch.mirrored, a.distance, a.instance) <
               std::tie(b.order, b.material, b.mesh, b.batch.mirrored, b.distance, b.instance);
    });

    const auto together = [](const Entry& a, const Entry& b) {
        return a.mesh == b.mesh && a.material == b.material && a.batch.pass == b.batch.pass &&
               a.batch.mirrored == b.batch.mirrored && a.batch.bones.empty() && b.batch.bones.empty();
    };
    _batches.clear();
    _instances.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (i == 0 || !together(_entries[i - 1], _entries[i]))
            _batches.emplace_back(_entries[i].batch).firstInstance = static_cast<int>(i);
        ++_batches.back().instanceCount;
        _instances.push_back(_unsorted[_entries[i].instance]);
    }
}

} // namespace mt
