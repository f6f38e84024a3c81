#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/model/terrain/HeightField.h"
#include "engine/model/terrain/Scatter.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"

namespace mt {

/// What a terrain makes of its content alone: its height field, the meshes of its chunks, its collision tree, and the
/// places of what its scatter strews. None of it touches the scene, so a thread of its own can make it while the game
/// waits for something else.
struct Groundwork {
    struct Chunk {
        IVec2 corner;
        /// The finest first, then each coarser level.
        std::vector<std::shared_ptr<Mesh>> levels;
    };

    /// The field alone; the rest is made by `Finish`.
    explicit Groundwork(const TerrainShape& terrain);

    /// Makes the meshes, the tree and, given a layout, the places. Reads nothing but its own.
    void Finish(std::optional<Scatter::Layout> layout);
    bool IsFinished() const { return tree != nullptr; }

    /// Makes the ground of every terrain in the scene of this name, on a thread of its own at the main thread's
    /// priority. The terrains take their work when they need it, if their content is still what was
    /// read; any other is made as usual. A later call gives up what an earlier one made and was not taken, and so does
    /// an empty path, with nothing new.
    static void Prepare(std::string_view scene);
    /// The prepared work for a terrain of this shape, waiting for it if need be, or null. It is given out once.
    static std::unique_ptr<Groundwork> TakePrepared(const TerrainShape& terrain);

    TerrainShape shape;
    HeightField field;
    /// Unfinished, nothing is strewn.
    std::optional<Scatter::Layout> layout;

    std::vector<Chunk> chunks;
    std::shared_ptr<const CollisionMesh> tree;
    Scatter::Places strewn;
};

} // namespace mt
