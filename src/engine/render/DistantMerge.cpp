#include "engine/render/DistantMerge.h"

#include <map>

#include "engine/render/Graphics.h"
#include "engine/render/SolidMerge.h"
#include "engine/scene/Node.h"

namespace mt {
namespace {

// Packs both square numbers into one key. Rounding down keeps the squares on either side of 0
// apart, and the 32-bit casts stop a negative z from filling the upper half: x = -5 and z = 40
// give -1 and 2, so 0xFFFFFFFF00000002.
uint64_t SquareKey(Vec3 point) {
    const Vec3 square = point / DistantMerge::SquareSize;
    return (uint64_t(uint32_t(FloorToInt(square.x))) << 32) | uint32_t(FloorToInt(square.z));
}

/// Merged meshes keep no texture coordinates.
bool ReadsTextures(const Shader& shader) {
    return std::ranges::any_of(
        shader.properties, [](const auto& property) { return std::holds_alternative<TexturePtr>(property.second); });
}

} // namespace

// Only marks the renderer, as its square is not worked out before the late step; until then
// _distantSquare is -1, which Touch and Stir ignore. A former merge lets go of it when it next
// merges the old square, on seeing that _distant has changed.
void DistantMerge::Add(MeshRenderer& renderer) {
    if (renderer._distant == this) return Touch(renderer._distantSquare);
    if (renderer._distant) renderer._distant->Touch(renderer._distantSquare);
    renderer._distant = this;
    renderer._distantSquare = -1;
    _joining.emplace_back(renderer);
}

void DistantMerge::Touch(int square) {
    if (square < 0) return;
    ComeApart(_squares[square]);
    Queue(square);
}

void DistantMerge::Stir(int square) {
    if (square >= 0 && !std::exchange(_squares[square].stirred, true)) _stirred.push_back(square);
}

void DistantMerge::Queue(int square) {
    if (!std::exchange(_squares[square].queued, true)) _queue.push_back(square);
}

void DistantMerge::ComeApart(Square& square) {
    for (const Ref<Node>& node : square.merged)
        if (node) node->Destroy();
    square.merged.clear();
}

int DistantMerge::SquareAt(const MeshRenderer& renderer) {
    const Vec3 center = renderer.GetMesh() ? renderer.WorldBounds().Center() : renderer.Owner().Position();
    // Squares run along this node, as a building site's cells do.
    const auto [found, isNew] = _squareAt.try_emplace(SquareKey(Owner().ToLocal(center)), int(_squares.size()));
    // May move the other squares in memory, so no reference into _squares can be held across a
    // call.
    if (isNew) _squares.emplace_back();
    return found->second;
}

void DistantMerge::OnLateFrame() {
    for (const Ref<MeshRenderer>& ref : std::exchange(_joining, {})) {
        MeshRenderer* renderer = ref.Get();
        if (!renderer || renderer->_distant != this) continue;
        const int square = renderer->_distantSquare = SquareAt(*renderer);
        _squares[square].members.push_back({ref});
        Touch(square);
    }
    for (const int square : std::exchange(_stirred, {})) {
        _squares[square].stirred = false;
        const auto moved = [](const Member& member) {
            const MeshRenderer* renderer = member.renderer.Get();
            return renderer && renderer->Owner().WorldMatrix() != member.placedAt;
        };
        if (std::ranges::any_of(_squares[square].members, moved)) Touch(square);
    }
    // At a quality that shows nothing merged, merging waits. One square a step costs no frame much; after a change to
    // a quality that merges, which is a moment's hitch anyway, all that waited is merged at once.
    const bool merges = Graphics::Profile().mergesDistant, merged = std::exchange(_merged, merges);
    if (!merges) return;
    for (bool first = true; !_queue.empty() && (first || !merged); first = false) {
        const int square = _queue.front();
        _queue.erase(_queue.begin());
        _squares[square].queued = false;
        Merge(square);
    }
}

void DistantMerge::OnDisable() {
    for (int square = 0; square < int(_squares.size()); ++square) Touch(square);
}

void DistantMerge::Merge(int index) {
    ComeApart(_squares[index]);
    // Those that have gone are let go of, and those that have moved away go to their new squares.
    std::vector<Member> members;
    // The list is taken out whole, and squares are reached by index throughout, because SquareAt
    // may add squares and so move them all.
    for (Member& member : std::exchange(_squares[index].members, {})) {
        MeshRenderer* renderer = member.renderer.Get();
        if (!renderer || renderer->_distant != this) continue;
        member.placedAt = renderer->Owner().WorldMatrix();
        const int square = SquareAt(*renderer);
        if (square == index) {
            members.push_back(std::move(member));
            continue;
        }
        renderer->_distantSquare = square;
        _squares[square].members.push_back(std::move(member));
        // The new square may already be merged without this member, so it comes apart and waits
        // its turn.
        Touch(square);
    }

    // Those alike share a mesh: from the same distance on, with equal materials, on the same layer.
    using Kind = std::tuple<float, int, float, uint64_t, bool>;
    std::map<Kind, std::vector<MeshRenderer*>> kinds;
    Bounds around;
    for (const Member& member : members) {
        MeshRenderer& renderer = *member.renderer;
        const MeshRenderer::Shape& shape = renderer._shape;
        const MaterialPtr& material = renderer.SharedMaterial();
        // Whoever fails a test is drawn by itself but stays a member, and is tested again at the
        // square's next merge.
        if (!renderer.IsLive() || !shape.mesh || !shape.bones.empty() || !shape.instances.empty() || renderer._group ||
            renderer._mergedInto || !material || renderer.HasOwnMaterial() ||
            material->GetShader()->blend != Blend::Opaque || ReadsTextures(*material->GetShader()))
            continue;
        const Sphere sphere = Sphere::Around(shape.mesh->GetBounds()).Transformed(member.placedAt);
        around.Add({sphere.center - sphere.radius, sphere.center + sphere.radius});
        // With levels from 0, 20 and 60 this is 60, where the last one takes over; a mesh without
        // levels can be stood in for at any distance.
        const float from = shape.levels.empty() ? 0 : shape.levels.back().fromDistance;
        kinds[{from, renderer.Owner().GetLayer().index, renderer.drawDistance, material->Fingerprint(),
               renderer.castsShadows}]
            .push_back(&renderer);
    }
    // Put back before the early return, or a square with nothing to merge now would forget its
    // members.
    _squares[index].members = std::move(members);
    if (kinds.empty()) return;
    // A little larger, so that rounding never lets a member be nearer than its square.
    const Bounds square = around.Grown(Vec3(0.01f));

    const Mat4 toHere = glm::inverse(Owner().WorldMatrix());
    const auto placed = [&](const MeshRenderer* renderer) {
        const MeshRenderer::Shape& shape = renderer->_shape;
        const MeshPtr& last = shape.levels.empty() ? shape.mesh : shape.levels.back().mesh;
        return PlacedMesh{last.get(), toHere * renderer->Owner().WorldMatrix()};
    };
    for (const auto& [kind, renderers] : kinds) {
        const auto& [from, layer, drawDistance, material, castsShadows] = kind;
        // For a kind that shows from 40 on, those from 0 or 40 may hide its faces, but not one
        // from 90: between 40 and 90 that one may still show another level, of another shape.
        std::vector<PlacedMesh> shown, hiding;
        for (const MeshRenderer* renderer : renderers) shown.push_back(placed(renderer));
        // Whatever shows from no farther off, and wherever this does, may hide its faces.
        for (const auto& [other, others] : kinds)
            if (other != kind && std::get<0>(other) <= from && std::get<1>(other) == layer &&
                std::get<2>(other) == drawDistance)
                for (const MeshRenderer* renderer : others) hiding.push_back(placed(renderer));

        const MeshRenderer& first = *renderers.front();
        Node& node = Node::Create("Merged", Owner());
        node.SetLayer(first.Owner().GetLayer());
        auto& merged = node.Add<MeshRenderer>();
        merged.SetMesh(std::make_shared<Mesh>(MergeSolids(shown, hiding)));
        merged.SetMaterial(first.SharedMaterial());
        merged._isMerged = true;
        merged.castsShadows = castsShadows;
        merged.drawDistance = drawDistance;
        // Goes with the box around the whole square, so that the mesh takes over only once every
        // member is at least this far off.
        merged._standsInFrom = from;
        merged._standsInAround = square;
        for (MeshRenderer* renderer : renderers) renderer->_mergedInto = merged;
        _squares[index].merged.emplace_back(node);
    }
}

} // namespace mt
