#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/Material.h"

namespace mt {

/// In screen pixels, from the bottom left.
struct ScreenBox {
    Vec2 min{Infinity};
    Vec2 max{-Infinity};

    bool Overlaps(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Contains(const ScreenBox& other) const {
        return min.x <= other.min.x && min.y <= other.min.y && other.max.x <= max.x && other.max.y <= max.y;
    }
    bool operator==(const ScreenBox&) const = default;
};

struct FlatVertex {
    /// In screen pixels, from the bottom left.
    Vec2 position;
    Vec2 uv;
    Pixel color{255, 255, 255, 255};
};

/// How flat shapes are filled.
struct Brush {
    /// None is plain white.
    TexturePtr texture;
    /// None multiplies the texture by the vertices' colours.
    std::shared_ptr<const Material> material;
    std::optional<ScreenBox> clip;
    /// Pixels to a unit of the canvas, for materials whose properties are lengths on it.
    float scale = 1;
};

/// Flat shapes to lay over the picture, each on top of those before it. A shape joins an earlier one of the same brush
/// whenever nothing between them is in the way, so add a whole image or label with one call.
class DrawList {
public:
    struct Batch {
        Brush brush;
        std::vector<uint32_t> indices;
        std::vector<ScreenBox> shapes;
    };

    /// Four vertices for each quad, going round it either way.
    void AddQuads(const Brush& brush, std::span<const FlatVertex> vertices);
    /// Three vertices for each triangle.
    void AddTriangles(const Brush& brush, std::span<const FlatVertex> vertices);
    /// The whole texture, upright.
    void AddBox(const Brush& brush, const ScreenBox& box, Color color = {});
    void Clear();

    const std::vector<FlatVertex>& Vertices() const { return _vertices; }
    /// One draw call each.
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    void Add(const Brush& brush, std::span<const FlatVertex> vertices, uint32_t corners);
    Batch& BatchFor(const Brush& brush, const ScreenBox& shape);

    std::vector<FlatVertex> _vertices;
    std::vector<Batch> _batches;
};

} // namespace mt
