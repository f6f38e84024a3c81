/*
 * Bakes the mesh renderers below a node into fewer ones. Both combiners take the same path: gather
 * the renderers, drop those without a mesh, check that the rest agree on a material, merge them in
 * world space and give the result to a new renderer. `LodCombiner` walks it once per level and
 * then ties the results into one group; `MeshCombiner` walks it once for the whole subtree. The
 * material check has to come before the merge, because merging switches the sources off.
 */
#include "app/developer/MeshCombiners.h"

#include "engine/render/MeshRenderer.h"

namespace mt {
namespace {

/// The material that every renderer which has one shares, or the renderer whose material differs.
std::variant<MaterialPtr, Ref<MeshRenderer>> CommonMaterial(std::span<const Ref<MeshRenderer>> renderers) {
    MaterialPtr common;
    for (const Ref<MeshRenderer>& renderer : renderers) {
        const MaterialPtr& material = renderer->SharedMaterial();
        if (!material) continue;
        // The first material found is the one handed back. The others are compared by name, so
        // separate instances with equal names count as the same.
        if (!common)
            common = material;
        else if (material->Name() != common->Name())
            return renderer;
    }
    // Null when no renderer has a material; the callers then set none on the merged renderer.
    return common;
}

/// One mesh of all of theirs, in world space and without vertex colours. The sources are switched off: their nodes,
/// or only the renderer on `root`, which would otherwise take the result down with it.
std::shared_ptr<Mesh> MergeInWorld(std::span<const Ref<MeshRenderer>> renderers, const Node& root) {
    auto merged = std::make_shared<Mesh>();
    for (const Ref<MeshRenderer>& renderer : renderers) {
        // The colours are cleared on a copy, not on the mesh that the renderer holds.
        Mesh plain = *renderer->GetMesh();
        for (Vertex& vertex : plain.EditVertices()) vertex.color = {};
        merged->Append(plain, renderer->Owner().WorldMatrix());
    }
    for (const Ref<MeshRenderer>& renderer : renderers) {
        if (&renderer->Owner() == &root)
            renderer->SetEnabled(false);
        else
            renderer->Owner().SetActive(false);
    }
    return merged;
}

// Drops null references too. `MergeInWorld` dereferences each renderer and its mesh unchecked, so
// this must run before it.
void WithoutMeshless(std::vector<Ref<MeshRenderer>>& renderers) {
    std::erase_if(renderers, [](const Ref<MeshRenderer>& renderer) { return !renderer || !renderer->GetMesh(); });
}

} // namespace

void LodCombiner::Optimize() {
    if (_optimized) return;
    const std::vector<Ref<LodGroup>> groups = Owner().GetAllInChildren<LodGroup>();
    if (groups.empty()) throw Error("no any lods");
    const size_t levelCount = groups.front()->Levels().size();
    // Checked before anything is changed: groups with 3, 3 and 2 levels throw here and leave the
    // subtree as it was.
    if (std::ranges::any_of(groups, [&](const Ref<LodGroup>& group) { return group->Levels().size() != levelCount; }))
        throw Error("there are differernt lods in children");

    std::vector<LodGroup::Level> levels;
    for (size_t i = 0; i < levelCount; ++i) {
        std::vector<Ref<MeshRenderer>> renderers;
        // Level `i` of every group goes into the same mesh, so levels are matched by index, not by
        // screen height.
        for (const Ref<LodGroup>& group : groups)
            std::ranges::copy(group->Levels()[i].renderers, back_inserter(renderers));
        WithoutMeshless(renderers);
        const auto material = CommonMaterial(renderers);
        if (std::holds_alternative<Ref<MeshRenderer>>(material))
            throw Error("All renderers in one level of lod must have equal materials, in prefab: {}, LOD index: {}",
                        Owner().Name(), i);

        Node& node = Node::Create(fmt::format("LOD{}", i));
        node.SetParent(Owner(), Keep::WorldPose);
        node.SetLayer(Owner().GetLayer());
        auto& renderer = node.Add<MeshRenderer>();
        renderer.SetMesh(MergeInWorld(renderers, Owner()));
        if (const MaterialPtr& common = std::get<MaterialPtr>(material)) renderer.SetMaterial(common);
        // The switching height comes from the last group found; those of the other groups are not
        // consulted.
        levels.push_back({.screenHeight = groups.back()->Levels()[i].screenHeight, .renderers = {renderer}});
    }

    // The new group is added after `groups` was gathered, so the loop below switches off the old
    // ones and not this one.
    Owner().Add<LodGroup>().SetLevels(std::move(levels));
    for (const Ref<LodGroup>& group : groups) group->SetEnabled(false);
    _optimized = true;
}

void LodCombiner::CombineWithoutLods() { throw Error("combining without levels of detail is not implemented"); }

namespace Zel::MeshCombiner {

void MeshCombiner::CombineMeshes() {
    std::vector<Ref<MeshRenderer>> renderers = Owner().GetAllInChildren<MeshRenderer>();
    WithoutMeshless(renderers);
    const auto material = CommonMaterial(renderers);
    if (const auto* odd = std::get_if<Ref<MeshRenderer>>(&material))
        throw Error("All renderers must have equal materials, in prefab: {} ({})", Owner().Name(),
                    (*odd)->Owner().Path());

    std::shared_ptr<Mesh> mesh = MergeInWorld(renderers, Owner());
    // Added only after the merge, so that the new renderer is neither among the sources nor
    // switched off with them.
    auto& renderer = Owner().Add<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    if (const MaterialPtr& common = std::get<MaterialPtr>(material)) renderer.SetMaterial(common);
}

} // namespace Zel::MeshCombiner
} // namespace mt
