/*
 * Draws meshes singly, as instances, as rigs or merged, and picks among sets of renderers by
 * apparent size. Submit first asks the level group and StandsIn whether this renderer has a say in
 * the view, then brings its placement up to date and passes each copy to SubmitCopy, which culls
 * it and queues its passes. World matrices, spheres and cells are kept until the mesh revision or
 * node matrix changes. A merged renderer and its sources share one test, StandsIn, so that in any
 * view either it or they draw the surface.
 */
#include "engine/render/MeshRenderer.h"

#include <map>

#include "engine/render/DistantMerge.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Roster.h"
#include "engine/scene/Node.h"

namespace mt {
namespace {

/// Merging goes by squares of this side, so that what is out of sight can still be left out.
constexpr float MergeCellSize = 48;
/// Instances are filed by squares of this side.
constexpr float InstanceCellSize = 32;
/// The share of the draw distance over which an instance shrinks to nothing.
constexpr float ShrinkSpan = 0.2f;

bool IsShown(const Ref<Node>& bone) { return bone && bone->IsActive(); }

} // namespace

void MeshRenderer::Shape::RelinkBones(const Relinker& relinker) { Relink(bones, relinker); }

MeshRenderer::MeshRenderer() : Drawable("Materials/Default") {}

// Joining happens once. Switching the flag off leaves the renderer on the roster, where
// ForEachShoreShaper passes over it by the flag.
void MeshRenderer::SetShapesShore(bool shapes) {
    _shapesShore = shapes;
    if (shapes && !std::exchange(_onShoreRoster, true)) Roster<MeshRenderer>::Join(*this);
}

void MeshRenderer::Declare(Fields& fields) {
    Drawable::Declare(fields);
    fields.Optional(MT_FIELD(castsShadows));
    fields.Optional("shapesShore", _shapesShore);
    fields.Optional(MT_FIELD(drawDistance));
    fields.Optional("shape", _shape);
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
    _shape.mesh = std::move(mesh);
    Reshape();
}

void MeshRenderer::SetDetailLevels(std::vector<DetailLevel> levels) {
    _shape.levels = std::move(levels);
    Reshape();
}

void MeshRenderer::SetBones(std::vector<Ref<Node>> bones) {
    // Checked before anything is stored, so a refused rig leaves the old bones in place.
    if (bones.size() > MaxBones) throw Error("{} has more than {} bones", Owner().Path(), MaxBones);
    _shape.bones = std::move(bones);
    Reshape();
}

void MeshRenderer::SetInstances(std::vector<Mat4> instances) {
    _shape.instances = std::move(instances);
    Reshape();
}

void MeshRenderer::Reshape() {
    // Mesh revisions start at 1, so 0 matches none and forces Place and BoneBounds to work afresh,
    // even when the mesh is the same and just the instances or bones changed.
    _placedRevision = _boneBoundsRevision = 0;
    _boneRows.clear();
    Unmerge();
    ExtentChanged();
}

std::optional<Sphere> MeshRenderer::Extent() const {
    if (!_shape.mesh || !_shape.bones.empty()) return std::nullopt;
    return Sphere::Around(WorldBounds());
}

std::vector<Mat4> MeshRenderer::WorldMatrices() const {
    if (_shape.instances.empty()) return {Owner().WorldMatrix()};
    std::vector<Mat4> matrices = _shape.instances;
    // The node's matrix stands on the left: an instance is placed within the node first, and then
    // goes wherever the node goes.
    for (Mat4& matrix : matrices) matrix = Owner().WorldMatrix() * matrix;
    return matrices;
}

Bounds MeshRenderer::WorldBounds() const {
    Bounds bounds;
    if (!_shape.mesh) return bounds;
    if (_shape.bones.empty())
        for (const Mat4& matrix : WorldMatrices()) bounds.Add(_shape.mesh->GetBounds().Transformed(matrix));
    // Runs for rigs alone. Each bone's box is moved by that bone's node, and hidden bones add
    // nothing, so the bounds shrink with what is shown.
    for (size_t i = 0; i < _shape.bones.size(); ++i)
        if (IsShown(_shape.bones[i])) bounds.Add(BoneBounds()[i].Transformed(_shape.bones[i]->WorldMatrix()));
    return bounds;
}

const std::vector<Bounds>& MeshRenderer::BoneBounds() const {
    // The exchange stores the current revision and hands back the one before; the boxes are
    // rebuilt when they differ. The mesh must be set, which both callers see to.
    if (std::exchange(_boneBoundsRevision, _shape.mesh->Revision()) != _shape.mesh->Revision()) {
        _boneBounds.assign(_shape.bones.size(), {});
        // A negative bone becomes a huge number as size_t, so this one comparison turns away both
        // ends of the range.
        for (const Vertex& vertex : _shape.mesh->Vertices())
            if (size_t(vertex.bone) < _boneBounds.size()) _boneBounds[vertex.bone].Add(vertex.position);
    }
    return _boneBounds;
}

void MeshRenderer::Submit(DrawQueue& queue) {
    if (!_shape.mesh || (_group && !_group->Shows(*this, queue.GetView())) || !StandsIn(queue.GetView())) return;
    // The bone rows already lead into the world, hence the identity matrix. PoseBones runs as an
    // argument, so the rows are filled before SubmitCopy reads them.
    if (!_shape.bones.empty()) return SubmitCopy(queue, Mat4(1), PoseBones());
    Place();
    // A cell's sphere holds those of its instances, so none is nearer than it: when it is out of reach, so are they.
    _cellInReach.resize(_cells.size());
    for (size_t cell = 0; cell < _cells.size(); ++cell)
        _cellInReach[cell] = queue.GetView().ApparentDistance(_cells[cell]) < drawDistance &&
                             queue.MayShowAny(_cells[cell], _cellLargest[cell]);
    // With fewer than two copies there are no cells, and the copy goes straight to SubmitCopy.
    for (size_t i = 0; i < _matrices.size(); ++i)
        if (_cellOf.empty() || _cellInReach[_cellOf[i]]) SubmitCopy(queue, _matrices[i], _spheres[i]);
}

void MeshRenderer::Prefetch() const {
    // Each of these lives in a block of its own.
    __builtin_prefetch(_shape.levels.data());
    __builtin_prefetch(_matrices.data());
    __builtin_prefetch(_spheres.data());
}

void MeshRenderer::Place() {
    // Nothing tells this renderer of a change inside its mesh, so the revision is compared on each
    // submit. Scenery that stands still ends here.
    if (_placedRevision == _shape.mesh->Revision() && _placedAt == Owner().WorldMatrix()) return;
    _placedRevision = _shape.mesh->Revision();
    _placedAt = Owner().WorldMatrix();
    _matrices = WorldMatrices();
    _spheres.clear();
    const Sphere local = Sphere::Around(_shape.mesh->GetBounds());
    for (const Mat4& matrix : _matrices) _spheres.push_back(local.Transformed(matrix));
    FileInCells();
}

void MeshRenderer::FileInCells() {
    _cells.clear();
    _cellLargest.clear();
    _cellOf.clear();
    // An empty _cellOf is how Submit knows that nothing was filed.
    if (_spheres.size() < 2) return;
    std::map<std::pair<int, int>, int> cells;
    std::vector<Bounds> bounds;
    for (const Sphere& sphere : _spheres) {
        const Vec3 square = sphere.center / InstanceCellSize;
        // The next free cell number is offered and taken just when the square is new. A centre at
        // x 70, z -5 falls in square (2, -1); rounding down keeps -5 and 5 in different squares.
        const auto [found, isNew] = cells.try_emplace({FloorToInt(square.x), FloorToInt(square.z)}, bounds.size());
        if (isNew) {
            bounds.emplace_back();
            _cellLargest.push_back(0);
        }
        // The whole sphere is added, not just its centre, so a cell reaches as far as its
        // instances stick out of the square.
        bounds[found->second].Add({sphere.center - sphere.radius, sphere.center + sphere.radius});
        _cellLargest[found->second] = std::max(_cellLargest[found->second], sphere.radius);
        _cellOf.push_back(found->second);
    }
    for (const Bounds& box : bounds) {
        const Sphere around = Sphere::Around(box);
        // A little larger, so that rounding never leaves out an instance at the very edge of the reach.
        _cells.push_back({around.center, around.radius * 1.01f + 0.01f});
    }
}

Sphere MeshRenderer::PoseBones() {
    _boneRows.clear();
    for (const Ref<Node>& bone : _shape.bones) {
        // Transposing turns glm's columns into rows, of which three are enough, the fourth being
        // 0, 0, 0, 1. A hidden bone gets zeros, which draw its vertices together into one point,
        // and still takes its three places: bone 2 is always at rows 6 to 8.
        const Mat4 rows = IsShown(bone) ? glm::transpose(bone->WorldMatrix()) : Mat4(0);
        _boneRows.insert(_boneRows.end(), {rows[0], rows[1], rows[2]});
    }
    return Sphere::Around(WorldBounds());
}

void MeshRenderer::SubmitCopy(DrawQueue& queue, const Mat4& matrix, const Sphere& sphere) const {
    const float distance = queue.GetView().ApparentDistance(sphere);
    if (distance >= drawDistance) return;
    const Material& material = *SharedMaterial();
    const Shader& shader = *material.GetShader();
    const bool solid = castsShadows && shader.castsShadows;
    // The shade reaches further than the thing, which may itself be overhead.
    const auto [shows, shadeShows] = queue.Shows(sphere, sphere.radius * 2);
    // While a merged mesh stands in, this source neither draws nor casts, but it still gives its
    // contact shade. The merged one gives none, so the shade is never doubled.
    const bool standIn = _mergedInto && _mergedInto->StandsIn(queue.GetView());
    const bool seen = !standIn && shows;
    const bool casts = !standIn && solid && queue.ShowsShadowOf(sphere);
    const bool shades = solid && !shader.isGround && !_isMerged && shadeShows;
    if (!seen && !casts && !shades) return;

    const MeshPtr* mesh = &_shape.mesh;
    // The last level that fits wins, which is why they must run nearest first. With levels from 20
    // and 60, a distance of 75 takes the second; in reverse order it would get the first one's
    // mesh.
    for (const DetailLevel& level : _shape.levels)
        if (distance >= level.fromDistance) mesh = &level.mesh;
    // With a draw distance of 100, an instance is full size up to 80, half size at 90 and gone at
    // 100. An infinite draw distance leaves it at 1.
    const float size = _shape.instances.empty() ? 1 : Clamp01((1 - distance / drawDistance) / ShrinkSpan);
    const Mat4 placed = size < 1 ? glm::scale(matrix, Vec3(size)) : matrix;
    const DrawItem placement{*mesh, material, placed, distance, {}, _boneRows};
    if (seen) queue.Add(placement);
    if (casts) queue.Add(placement, Pass::Shadow);
    // A rig's matrix is the identity, so its box must be in world space already; otherwise the
    // mesh's own box goes with the matrix.
    if (shades) queue.AddContactShade(_boneRows.empty() ? _shape.mesh->GetBounds() : WorldBounds(), placed);
}

// Sources that agree in the whole key share one merged mesh. They stay as they are and merely
// point to it, so that Unmerge can bring them back.
void MeshRenderer::MergeStatic(Node& root, std::span<const Ref<MeshRenderer>> renderers) {
    std::map<std::tuple<uint64_t, int, bool, float, int, int>, std::vector<MeshRenderer*>> cells;
    for (const Ref<MeshRenderer>& ref : renderers) {
        MeshRenderer* source = ref.Get();
        if (!source || !source->IsLive() || source->_mergedInto || source->_group || !source->SharedMaterial() ||
            source->_distant || source->_standsInFrom)
            continue;
        const Shape& shape = source->_shape;
        if (!shape.mesh || !shape.bones.empty() || !shape.instances.empty() || !shape.levels.empty()) continue;
        // Whoever holds a renderer's own material may change it without a word.
        if (source->HasOwnMaterial()) continue;
        // Filed by the node's position, not the mesh's extent: x 47 goes to square 0 and x 50 to
        // square 1. Height does not count.
        const Vec3 cell = source->Owner().Position() / MergeCellSize;
        cells[{source->SharedMaterial()->Fingerprint(), source->Owner().GetLayer().index, source->castsShadows,
               source->drawDistance, FloorToInt(cell.x), FloorToInt(cell.z)}]
            .push_back(source);
    }

    const Mat4 toRoot = glm::inverse(root.WorldMatrix());
    for (const auto& [key, sources] : cells) {
        // A renderer alone in its cell would gain nothing from a copy of its mesh.
        if (sources.size() < 2) continue;
        const MeshRenderer& first = *sources.front();
        Node& node = Node::Create("Merged", root);
        node.SetLayer(first.Owner().GetLayer());
        auto& merged = node.Add<MeshRenderer>();
        auto mesh = std::make_shared<Mesh>();
        for (MeshRenderer* source : sources) {
            // The vertices are brought into the root's space, since the merged node hangs below
            // it. Append also keeps mirrored sources facing out.
            mesh->Append(*source->_shape.mesh, toRoot * source->Owner().WorldMatrix());
            source->_mergedInto = merged;
        }
        merged.SetMesh(std::move(mesh));
        merged.SetMaterial(first.SharedMaterial());
        merged._isMerged = true;
        merged.castsShadows = first.castsShadows;
        merged.drawDistance = first.drawDistance;
    }
}

void MeshRenderer::OnEnable() {
    // Declare writes the flag directly, so joining the roster is made up for here.
    SetShapesShore(_shapesShore);
    if (_distant) _distant->Touch(_distantSquare);
}

void MeshRenderer::OnMoved() {
    ExtentChanged();
    if (_distant) _distant->Stir(_distantSquare);
}

void MeshRenderer::Unmerge() {
    // Destroying the merged node releases all its sources at once, not just this one.
    if (_mergedInto) _mergedInto->Owner().Destroy();
    if (_distant) _distant->Touch(_distantSquare);
}

bool MeshRenderer::StandsIn(const View& view) const {
    if (!_standsInFrom) return true;
    // The point of the box nearest to the viewer. For a box from x 0 to 10 and a viewer at 25 it
    // is at 10; for a viewer inside, it is the viewer's own place, at distance 0.
    const Vec3 nearest = glm::clamp(view.pose.position, _standsInAround.min, _standsInAround.max);
    return view.mergesDistant && view.ApparentDistance({nearest, 0}) >= *_standsInFrom;
}

void LodGroup::Level::Declare(Fields& fields) {
    fields.Required(MT_FIELD(screenHeight));
    fields.Optional(MT_FIELD(renderers));
}

void LodGroup::SetLevels(std::vector<Level> levels) {
    // The old members are let go before the new ones are claimed. The other way round, a renderer
    // in both lists would lose its group.
    for (const Level& level : _levels)
        for (const Ref<MeshRenderer>& renderer : level.renderers)
            if (renderer) renderer->_group = {};
    _levels = std::move(levels);
    _localSphere.reset();
    for (const Level& level : _levels)
        for (const Ref<MeshRenderer>& renderer : level.renderers)
            if (renderer) renderer->_group = this;
}

bool LodGroup::Shows(const MeshRenderer& renderer, const View& view) {
    if (!IsLive()) return true;
    // Measured at the first question and kept in the node's space, so the sphere follows the node
    // without measuring again. Later changes to the members do not count until SetLevels.
    if (!_localSphere) {
        Bounds bounds;
        for (const Level& level : _levels)
            for (const Ref<MeshRenderer>& member : level.renderers)
                if (member) bounds.Add(member->WorldBounds());
        _localSphere = Sphere::Around(bounds).Transformed(glm::inverse(Owner().WorldMatrix()));
    }
    const float height = view.ApparentHeight(_localSphere->Transformed(Owner().WorldMatrix()));
    // The first level low enough is taken, so heights must fall along the list. With 0.5 and 0.1,
    // a height of 0.3 picks the second level and 0.05 none.
    const auto level = std::ranges::find_if(_levels, [&](const Level& any) { return height >= any.screenHeight; });
    return level != _levels.end() &&
           std::ranges::any_of(level->renderers, [&](const Ref<MeshRenderer>& member) { return member == &renderer; });
}

} // namespace mt
