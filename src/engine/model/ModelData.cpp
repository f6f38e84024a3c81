#include "engine/model/ModelData.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>

#include "engine/base/Global.h"
#include "engine/base/Parallel.h"
#include "engine/base/Resources.h"
#include "engine/base/Worker.h"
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

/// Reads nothing but its arguments and the recipe, so any thread may call it.
ModelData Build(std::string_view path, const ModelRecipe& recipe, int seed, const Recoloring& recolor) {
    ModelData model{.material = recipe.material};
    const AssemblyOptions options{
        .seed = static_cast<uint64_t>(seed), .recolor = recolor, .backFaces = !model.material->GetShader()->twoSided};
    // The coarser levels need only the size of the finest, so they are put together side by side once it is known,
    // and so are the shades of those that are kept.
    std::array<PartAssembly, SmallestShape.size()> assemblies;
    const auto assemble = [&](size_t level, float size) {
        AssemblyOptions own = options;
        own.level = static_cast<int>(level);
        own.smallestShape = size * SmallestShape[level];
        assemblies[level] = Assemble(recipe.root, own);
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
        BakeAmbientShade(assembly.mesh, recipe.shade, recipe.grounded);
        ModelData::Level& made = model.levels[index];
        if (level > 0)
            made.fromDistance =
                recipe.distances ? (*recipe.distances)[level - 1] : (size + SizeAllowance) * TakeOver[level];
        if (!model.bones.empty()) made.rigged = InBoneSpace(assembly.mesh, assembly.boneFrames);
        made.mesh = std::make_shared<Mesh>(std::move(assembly.mesh));
    });
    return model;
}

std::string KeyOf(std::string_view path, int seed, const Recoloring& recolor) {
    std::string key = fmt::format("{} {}", path, seed);
    for (const auto& [name, swatch] : recolor) key += fmt::format(" {}={}*{}", name, swatch.name, swatch.brightness);
    return key;
}

/// A model being built on the side. A worker builds it unless `Load` has claimed it first.
struct Foresight {
    ModelData::Order order;
    std::shared_ptr<const ModelRecipe> recipe;
    std::atomic_flag claimed;
    std::promise<ModelData> promise;
    std::future<ModelData> made = promise.get_future();

    bool IsReady() const { return made.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

    void BuildHere() {
        try {
            promise.set_value(Build(order.path, *recipe, order.seed, order.recolor));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }
};

/// What one call foresaw, and the worker that builds it. The worker reaches only these, which outlive it, so that
/// nothing it builds is freed on its thread: the material of a model is the main thread's.
struct Batch {
    std::vector<std::shared_ptr<Foresight>> models;
    /// Once set, the worker begins no other model, and the batch goes when it has ended.
    std::atomic<bool> givenUp = false;
    // Last, so that it is stopped before what it builds goes.
    std::optional<Worker<bool>> worker;
};

struct Models {
    std::unordered_map<std::string, std::shared_ptr<const ModelData>, TextHash, std::equal_to<>> built;
    std::unordered_map<std::string, std::shared_ptr<Foresight>, TextHash, std::equal_to<>> foreseen;
    // Last, so that their workers are stopped before the rest goes.
    std::vector<std::unique_ptr<Batch>> batches;

    /// Lets go of the batches whose workers have ended. What they built and nobody took goes with them, on this
    /// thread; the rest is still in `foreseen`.
    void Reap() {
        std::erase_if(batches, [](const std::unique_ptr<Batch>& batch) { return !batch->worker->IsRunning(); });
    }
    /// Before any other content goes, which the workers may still be reading.
    void Shutdown() {
        for (const std::unique_ptr<Batch>& batch : batches) batch->givenUp = true;
        batches.clear();
    }
};
Global<Models> models;

} // namespace

std::shared_ptr<const ModelData> ModelData::Load(std::string_view path, int seed, const Recoloring& recolor) {
    std::string key = KeyOf(path, seed, recolor);
    Models& known = *models;
    if (!known.batches.empty()) known.Reap();
    if (const auto* built = Find(known.built, key)) return *built;
    std::shared_ptr<const ModelData> made;
    if (const auto foreseen = known.foreseen.find(key); foreseen != known.foreseen.end()) {
        const std::shared_ptr<Foresight> foresight = std::move(foreseen->second);
        known.foreseen.erase(foreseen);
        // One that a worker has begun is built here again rather than waited for: the worker gives way to every
        // other thread, and the same recipe builds the same model.
        if (foresight->claimed.test_and_set() && foresight->IsReady())
            made = std::make_shared<const ModelData>(foresight->made.get());
    }
    if (!made) made = std::make_shared<const ModelData>(Build(path, *ModelRecipe::Load(path), seed, recolor));
    known.built.emplace(std::move(key), made);
    return made;
}

void ModelData::Foresee(std::span<const Order> orders) {
    Models& known = *models;
    known.Reap();
    auto batch = std::make_unique<Batch>();
    for (const Order& order : orders) {
        std::string key = KeyOf(order.path, order.seed, order.recolor);
        if (Find(known.built, key) || Find(known.foreseen, key)) continue;
        std::shared_ptr<const ModelRecipe> recipe;
        try {
            recipe = ModelRecipe::Load(order.path);
        } catch (const ContentError&) {
            // For the load itself to report, where it can say who wanted the model.
            continue;
        }
        auto& foresight = known.foreseen[std::move(key)];
        foresight = std::make_shared<Foresight>();
        foresight->order = order;
        foresight->recipe = std::move(recipe);
        batch->models.push_back(foresight);
    }
    if (batch->models.empty()) return;
    batch->worker.emplace(
        [foreseen = std::span<const std::shared_ptr<Foresight>>(batch->models),
         &givenUp = batch->givenUp](const std::stop_token& stop) {
            InParallel(foreseen.size(), [&](size_t index) {
                if (!stop.stop_requested() && !givenUp && !foreseen[index]->claimed.test_and_set())
                    foreseen[index]->BuildHere();
            });
            return true;
        },
        WorkerPriority::Lowest);
    known.batches.push_back(std::move(batch));
}

void ModelData::ForgetForeseen() {
    if (!models.InUse()) return;
    // Not waited for: the models being built at the lowest priority may take long on a busy machine, and the main
    // thread would stand still meanwhile.
    for (const std::unique_ptr<Batch>& batch : models->batches) batch->givenUp = true;
    models->foreseen.clear();
    models->Reap();
}

size_t ModelData::Foreseen() {
    if (!models.InUse()) return 0;
    return std::ranges::count_if(models->foreseen, [](const auto& entry) { return entry.second->IsReady(); });
}

void Read(const Json& json, ModelPath& model) {
    if (!Resources::Exists(json.AsText())) json.Fail(fmt::format("there is no model \"{}\"", json.AsText()));
    model.path = json.AsText();
}

} // namespace mt
