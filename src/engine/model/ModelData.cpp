#include "engine/model/ModelData.h"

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
    AssemblyOptions options{
        .seed = static_cast<uint64_t>(seed), .recolor = recolor, .backFaces = !model.material->GetShader()->twoSided};
    float size = 0;
    for (size_t level = 0; level < SmallestShape.size(); ++level) {
        options.level = static_cast<int>(level);
        options.smallestShape = size * SmallestShape[level];
        PartAssembly assembly = Assemble(recipe->root, options);
        assembly.mesh.Compact();
        assembly.solid.Compact();
        if (level == 0) {
            if (assembly.mesh.IsEmpty()) throw ContentError("{}.json: the recipe makes nothing", path);
            if (assembly.bones.size() > ModelData::MostBones)
                throw ContentError("{}.json: more than {} bones", path, ModelData::MostBones);
            size = glm::length(assembly.mesh.GetBounds().Size());
            model.bones = assembly.bones;
        }
        if (level <= 1 && !assembly.solid.IsEmpty()) model.solid = std::make_shared<Mesh>(std::move(assembly.solid));

        // A level that saves little is not worth its memory, or the visible change.
        if (level > 0 && assembly.mesh.TriangleCount() > model.levels.back().mesh->TriangleCount() * 3 / 4) continue;
        BakeAmbientShade(assembly.mesh, recipe->shade, recipe->grounded);
        ModelData::Level& made = model.levels.emplace_back();
        if (level > 0)
            made.fromDistance =
                recipe->distances ? (*recipe->distances)[level - 1] : (size + SizeAllowance) * TakeOver[level];
        if (!model.bones.empty()) made.rigged = InBoneSpace(assembly.mesh, assembly.boneFrames);
        made.mesh = std::make_shared<Mesh>(std::move(assembly.mesh));
    }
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
