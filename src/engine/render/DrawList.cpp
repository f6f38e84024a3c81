/*
 * Gathers flat shapes into as few batches as their painting order allows. Each call to an Add
 * method becomes one bounding box, for which BatchFor finds or opens a batch, and its vertices go
 * into one array that all batches index. Everything piles up until Clear.
 */
#include "engine/render/DrawList.h"

namespace mt {
namespace {

bool FillsAlike(const Brush& a, const Brush& b) {
    // Scale counts only with a material, and materials are compared by fingerprint, so separate
    // but equal ones still share a batch.
    if (a.texture != b.texture || !a.material != !b.material) return false;
    return !a.material || (a.material->Fingerprint() == b.material->Fingerprint() && a.scale == b.scale);
}

/// Whether the batch's clip leaves just as much of the shape as the shape's own does.
bool ClipsAlike(const Brush& batch, const Brush& brush, const ScreenBox& shape) {
    const auto spares = [&](const Brush& any) { return !any.clip || any.clip->Contains(shape); };
    return batch.clip == brush.clip || (spares(batch) && spares(brush));
}

} // namespace

void DrawList::AddQuads(const Brush& brush, std::span<const FlatVertex> vertices) { Add(brush, vertices, 4); }

void DrawList::AddTriangles(const Brush& brush, std::span<const FlatVertex> vertices) { Add(brush, vertices, 3); }

void DrawList::AddBox(const Brush& brush, const ScreenBox& box, Color color) {
    const Pixel pixel = Pixel::From(color);
    // Positions run upwards but v runs down the texture, so the bottom corners have v = 1.
    const FlatVertex corners[] = {{box.min, {0, 1}, pixel},
                                  {{box.min.x, box.max.y}, {0, 0}, pixel},
                                  {box.max, {1, 0}, pixel},
                                  {{box.max.x, box.min.y}, {1, 1}, pixel}};
    AddQuads(brush, corners);
}

void DrawList::Clear() {
    _vertices.clear();
    _batches.clear();
}

void DrawList::Add(const Brush& brush, std::span<const FlatVertex> vertices, uint32_t corners) {
    ScreenBox shape;
    for (const FlatVertex& vertex : vertices)
        shape = {glm::min(shape.min, vertex.position), glm::max(shape.max, vertex.position)};
    if (vertices.size() < corners || (brush.clip && !brush.clip->Overlaps(shape))) return;

    Batch& batch = BatchFor(brush, shape);
    batch.shapes.push_back(shape);
    auto first = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    // Each shape becomes a fan round its first corner: a quad from 8 on gives 8, 9, 10 and 8, 10,
    // 11. Vertices left over at the end get no indices.
    for (; first + corners <= _vertices.size(); first += corners)
        for (uint32_t corner = 2; corner < corners; ++corner)
            batch.indices.insert(batch.indices.end(), {first, first + corner - 1, first + corner});
}

DrawList::Batch& DrawList::BatchFor(const Brush& brush, const ScreenBox& shape) {
    // The lowest batch that will do, since that leaves the most room for the shapes still to come.
    Batch* lowest = nullptr;
    // NOLINTNEXTLINE(modernize-loop-convert): clang cannot read the library's reverse view.
    for (auto batch = _batches.rbegin(); batch != _batches.rend(); ++batch) {
        if (FillsAlike(batch->brush, brush) && ClipsAlike(batch->brush, brush, shape)) lowest = &*batch;
        // The shape must stay above whatever it overlaps, so the search ends here, but only after
        // this batch itself was considered: within a batch, later indices draw on top.
        if (std::ranges::any_of(batch->shapes, [&](const ScreenBox& other) { return other.Overlaps(shape); })) break;
    }
    return lowest ? *lowest : _batches.emplace_back(Batch{brush});
}

} // namespace mt
