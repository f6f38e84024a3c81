#include "engine/model/terrain/Groundwork.h"

#include "engine/base/Global.h"
#include "engine/base/Parallel.h"
#include "engine/base/Worker.h"
#include "engine/model/terrain/Terrain.h"
#include "engine/model/terrain/TerrainMesher.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/World.h"

namespace mt {
namespace {

using Batch = std::vector<std::unique_ptr<Groundwork>>;

/// The ground that a scene will want, while it is being made and until it is taken.
struct Prepared {
    /// What was read, so that a terrain of any other shape need not wait.
    std::vector<TerrainShape> shapes;
    std::optional<Worker<Batch>> worker;
    Batch made;
};
Global<Prepared> prepared;

} // namespace

Groundwork::Groundwork(const TerrainShape& terrain) : shape(terrain), field(shape) {}

void Groundwork::Finish(std::optional<Scatter::Layout> scatter) {
    const TerrainMesher mesher(field, shape);
    std::vector<IVec2> corners;
    for (int z = 0; z < field.Cells().y; z += HeightField::ChunkCells)
        for (int x = 0; x < field.Cells().x; x += HeightField::ChunkCells) corners.emplace_back(x, z);
    // The tree, the strewing and each chunk read the field alone, so they are made side by side: the scene waits for
    // the slowest of them rather than for all in turn. The two longest go first.
    constexpr size_t TreeJob = 0, StrewJob = 1, FirstChunkJob = 2;
    std::vector<Chunk> made(corners.size());
    InParallel(FirstChunkJob + corners.size(), [&](size_t job) {
        if (job == TreeJob) {
            tree = std::make_shared<const CollisionMesh>(mesher.Solid());
        } else if (job == StrewJob) {
            if (scatter) strewn = scatter->Strew(field);
        } else {
            Chunk& chunk = made[job - FirstChunkJob];
            chunk.corner = corners[job - FirstChunkJob];
            auto fine = std::make_shared<Mesh>(mesher.Chunk(chunk.corner, 1));
            if (fine->IsEmpty()) return;
            chunk.levels.push_back(std::move(fine));
            for (const auto& [stride, cells] : Terrain::CoarseLevels)
                chunk.levels.push_back(std::make_shared<Mesh>(mesher.Chunk(chunk.corner, stride)));
        }
    });
    for (Chunk& chunk : made)
        if (!chunk.levels.empty()) chunks.push_back(std::move(chunk));
    layout = std::move(scatter);
}

void Groundwork::Prepare(std::string_view scene) {
    prepared->worker.reset();
    prepared->made.clear();
    prepared->shapes.clear();
    if (scene.empty()) return;
    std::vector<std::pair<TerrainShape, std::optional<Scatter::Layout>>> orders;
    try {
        const std::unique_ptr<Node> tree = Assembly::Build(Blueprint::Load(World::ScenePath(scene)));
        for (const Ref<Terrain>& terrain : tree->GetAllInChildren<Terrain>(Inactive::Include)) {
            std::optional<Scatter::Layout> layout;
            if (const Ref<Scatter> scatter = terrain->Owner().Get<Scatter>()) layout = scatter->GetLayout();
            orders.emplace_back(terrain->Shape(), std::move(layout));
        }
    } catch (const std::exception&) {
        // Content that cannot be read is for the load itself to report.
        return;
    }
    if (orders.empty()) return;
    for (const auto& order : orders) prepared->shapes.push_back(order.first);
    prepared->worker.emplace(
        [orders = std::move(orders)](const std::stop_token& stop) {
            Batch made;
            for (const auto& [terrain, layout] : orders) {
                if (stop.stop_requested()) break;
                made.push_back(std::make_unique<Groundwork>(terrain));
                made.back()->Finish(layout);
            }
            return made;
        },
        WorkerPriority::Main);
}

std::unique_ptr<Groundwork> Groundwork::TakePrepared(const TerrainShape& terrain) {
    Prepared& ready = *prepared;
    if (std::ranges::find(ready.shapes, terrain) == ready.shapes.end()) return nullptr;
    if (ready.worker) {
        try {
            ready.made = ready.worker->Take();
        } catch (const std::exception&) {
            // Then the terrain makes its own, and meets the trouble where it can be reported.
        }
        ready.worker.reset();
    }
    const auto found =
        std::ranges::find(ready.made, terrain, [](const auto& work) -> const TerrainShape& { return work->shape; });
    if (found == ready.made.end()) return nullptr;
    std::unique_ptr<Groundwork> work = std::move(*found);
    ready.made.erase(found);
    ready.shapes.erase(std::ranges::find(ready.shapes, terrain));
    return work;
}

} // namespace mt
