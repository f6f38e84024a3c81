/*
 * Rebuilds meshes when a scene's nodes come to life. `ReverseNormals` replaces a mesh with an
 * inside-out copy and gives that to the collider as well. `LodOptimizer` runs each filled level of
 * a `LodGroup` through `Merge`, which bakes the pieces into one mesh under the root, and then
 * hands the new levels back to the group.
 */
#include "world/rendering/MeshTools.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace mt {
namespace {

/// Replaces the renderers' nodes with one new child of `root`. The vertex colours stay: they are all the paint there
/// is.
MeshRenderer& Merge(std::span<const Ref<MeshRenderer>> renderers, Node& root, int level) {
    const MaterialPtr material = renderers.front()->SharedMaterial();
    // Takes each piece from its own space through the world into the root's. With the root at x =
    // 10 and an unrotated, unscaled piece at x = 12, the vertices end up shifted by 2.
    const Mat4 toRoot = glm::inverse(root.WorldMatrix());
    auto mesh = std::make_shared<Mesh>();
    for (const Ref<MeshRenderer>& renderer : renderers) {
        // Materials are compared by name, so separate copies of one material pass. The merged
        // renderer wears the first one.
        if (renderer->SharedMaterial()->Name() != material->Name())
            throw Error("All renderers in one level of lod must have equal materials, in prefab: {}, LOD index: {}",
                        root.Name(), level);
        if (renderer->GetMesh()) mesh->Append(*renderer->GetMesh(), toRoot * renderer->Owner().WorldMatrix());
    }
    // Begins only after every piece has been read, so a mismatch throws before any node of this
    // level is gone. Destroying one node may take a later renderer in the list with it, hence the
    // check.
    for (const Ref<MeshRenderer>& renderer : renderers)
        if (renderer) renderer->Owner().DestroyNow();

    Node& node = Node::Create(fmt::format("LOD{}", level), root);
    node.SetLayer(root.GetLayer());
    auto& merged = node.Add<MeshRenderer>();
    merged.SetMesh(std::move(mesh));
    merged.SetMaterial(material);
    return merged;
}

} // namespace

void ReverseNormals::OnCreate() {
    auto& renderer = Owner().Require<MeshRenderer>();
    if (!renderer.GetMesh()) throw Error("{} has no mesh to reverse", Owner().Path());
    std::vector<Vertex> vertices = renderer.GetMesh()->Vertices();
    std::vector<uint32_t> indices = renderer.GetMesh()->Indices();
    for (Vertex& vertex : vertices) vertex.normal = -vertex.normal;
    // Swapping two corners turns (a, b, c) into (b, a, c), which reverses the side that each
    // triangle faces. The normals alone would change only the lighting.
    for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
    // A new mesh, since the old one may be shared with other renderers.
    renderer.SetMesh(std::make_shared<Mesh>(std::move(vertices), std::move(indices)));
    renderer.SetDetailLevels({});
    Owner().GetOrAdd<MeshCollider>().SetMesh(*renderer.GetMesh());
}

void LodOptimizer::Optimize() {
    const Ref<LodGroup> group = Owner().Get<LodGroup>();
    if (_optimized || !group) return;
    std::vector<LodGroup::Level> levels = group->Levels();
    if (std::ranges::none_of(levels, [](const LodGroup::Level& level) { return level.renderers.size() > 1; })) return;

    // Once some level has several renderers, levels with a single one are merged too. Empty levels
    // stay empty.
    for (int i = 0; i < std::ssize(levels); ++i)
        if (auto& renderers = levels[i].renderers; !renderers.empty()) renderers = {Merge(renderers, Owner(), i)};
    group->SetLevels(std::move(levels));
    Owner().SetActive(true);
    _optimized = true;
}

} // namespace mt
