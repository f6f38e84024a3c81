#include "engine/model/ModelData.h"

#include "engine/base/Parallel.h"
#include "engine/base/Resources.h"
#include "engine/model/recipe/AmbientShade.h"
#include "engine/model/recipe/PartAssembly.h"

namespace mt {
namespace {

/// For each level of detail: the smallest shape it keeps and the distance it takes over at, in sizes of the model.
constexpr std::array SmallestShape{0.0f, 0.035f, 0.08f};
constexpr std::array TakeOver{0.0f, 4.0f, 9.0f};
/// Keeps small models from changing right before the eye.
constexpr float SizeAllowance = 2.5f;

std::shared_ptr<const Mesh> InBoneSpace(Mesh mesh, std::span<const Pose> frames) {
    for (Vertex& vertex : mesh.EditVertices()) {
        const Pose& frame = frames[vertex.bone];
        vertex.position = glm::inverse(frame.rotation) * (vertex.position - frame.position);
        vertex.normal = glm::inverse(frame.rotation) * vertex.normal;
    }
    return std::make_shared<Mesh>(std::move(mesh));
}

ModelData Build(std::string_view path, int seed, const Recoloring& recolor) {
    const auto recipe = ModelRecipe::Load(path);
    ModelData model{.material = recipe->material};
    const AssemblyOptions options{
        .seed = static_cast<uint64_t>(seed), .recolor = recolor, .backFaces = !model.material->GetShader()->twoSided};
    // The coarser levels need only the size of the finest, so they are put together side by side once it is known,
    // and so are the shades of those that are kept.
    std::array<PartAssembly, SmallestShape.size()> assemblies;
    const auto assemble = [&](size_t level, float size) {
        AssemblyOptions own = options;
        own.level = static_cast<int>(level);
        own.smallestShape = size * SmallestShape[level];
        assemblies[level] = Assemble(recipe->root, own);
        assemblies[level].mesh.Compact();
        assemblies[level].solid.Compact();
    };
    assemble(0, 0);
    const PartAssembly& finest = assemblies[0];
    if (finest.mesh.IsEmpty()) throw ContentError("{}.json: the recipe makes nothing", path);
    if (finest.bones.size() > ModelData::MostBones)
        throw ContentError("{}.json: more than {} bones", path, ModelData::MostBones);
    const float size = glm::length(finest.mesh.GetBounds().Size());
    model.bones = finest.bones;
    InParallel(assemblies.size() - 1, [&](size_t coarser) { assemble(coarser + 1, size); });

    std::vector<size_t> kept;
    for (size_t level = 0; level < assemblies.size(); ++level) {
        PartAssembly& assembly = assemblies[level];
        if (level <= 1 && !assembly.solid.IsEmpty()) model.solid = std::make_shared<Mesh>(std::move(assembly.solid));
        // A level that saves little is not worth its memory, or the visible change.
        if (level > 0 && assembly.mesh.TriangleCount() > assemblies[kept.back()].mesh.TriangleCount() * 3 / 4) continue;
        kept.push_back(level);
    }
    model.levels.resize(kept.size());
    InParallel(kept.size(), [&](size_t index) {
        const size_t level = kept[index];
        PartAssembly& assembly = assemblies[level];
        BakeAmbientShade(assembly.mesh, recipe->shade, recipe->grounded);
        ModelData::Level& made = model.levels[index];
        if (level > 0)
            made.fromDistance =
                recipe->distances ? (*recipe->distances)[level - 1] : (size + SizeAllowance) * TakeOver[level];
        if (!model.bones.empty()) made.rigged = InBoneSpace(assembly.mesh, assembly.boneFrames);
        made.mesh = std::make_shared<Mesh>(std::move(assembly.mesh));
    });
    return model;
}

} // namespace

std::shared_ptr<const ModelData> ModelData::Load(std::string_view path, int seed, const Recoloring& recolor) {
    std::string key = fmt::format("{} {}", path, seed);
    for (const auto& [name, swatch] : recolor) key += fmt::format(" {}={}*{}", name, swatch.name, swatch.brightness);
    return Resources::Shared<ModelData>(key, [&](std::string_view) { return Build(path, seed, recolor); });
}

void Read(const Json& json, ModelPath& model) {
    if (!Resources::Exists(json.AsText())) json.Fail(fmt::format("there is no model \"{}\"", json.AsText()));
    model.path = json.AsText();
}

} // namespace mt
