/*
 * Turns the posts of a height field into coloured meshes for drawing and one bare mesh for
 * colliding. Chunk splits its squares into triangles, with a fan for those on the rim of a coarse
 * chunk, and passes each to AddTriangle. That cuts it along the edge of the grass and paints both
 * pieces as flat facets. Solid skips the cutting and painting and shares its vertices between
 * triangles.
 */
#include "engine/model/terrain/TerrainMesher.h"

#include "engine/base/Random.h"

namespace mt {
namespace {

using Post = HeightField::Post;

/// The part of a triangle on one side of the edge of the grass.
struct Piece {
    // Four are enough: a straight cut leaves nothing, a triangle or a four-sided piece on either
    // side.
    std::array<Post, 4> corners;
    uint32_t count = 0;
};

/// Cutting along the edge, rather than colouring whole facets, keeps beaches and paths from looking like saw teeth.
Piece Cut(const HeightField::Triangle& triangle, bool grassy) {
    // Each edge gives its first corner if that is on the wanted side, then the crossing point if
    // its ends differ, which keeps the winding. Turf of 1, -3 and -3 crosses at t = 0.25 on two
    // edges, leaving a grassy triangle and a bare piece of four corners.
    Piece piece;
    for (size_t i = 0; i < 3; ++i) {
        const Post &a = *triangle[i], &b = *triangle[(i + 1) % 3];
        if ((a.turf > 0) == grassy) piece.corners[piece.count++] = a;
        if ((a.turf > 0) == (b.turf > 0)) continue;
        // Always from the grassy end, so that the triangles on both sides of this edge agree to the last bit.
        const Post &from = a.turf > 0 ? a : b, &to = a.turf > 0 ? b : a;
        const float t = from.turf / (from.turf - to.turf);
        piece.corners[piece.count++] = {Lerp(from.position, to.position, t), 0, Lerp(from.inland, to.inland, t),
                                        Lerp(from.patch, to.patch, t)};
    }
    return piece;
}

template <class Paint>
void AddPiece(Mesh& mesh, const Piece& piece, Vec3 normal, float brightness, Paint paint) {
    const auto first = static_cast<uint32_t>(mesh.Vertices().size());
    for (const Post& post : std::span(piece.corners).first(piece.count))
        mesh.AddVertex({post.position, normal, Brighten(paint(post), brightness), {post.position.x, post.position.z}});
    // A fan from the first corner: four corners give 0-1-2 and 0-2-3, and an empty piece gives
    // nothing.
    for (uint32_t i = 2; i < piece.count; ++i) mesh.AddTriangle(first, first + i - 1, first + i);
}

} // namespace

TerrainMesher::TerrainMesher(const HeightField& field, const TerrainShape& shape)
    : _field(field),
      _shape(shape),
      _seabed(ColorOf(shape.colors.seabed)),
      _sand(ColorOf(shape.colors.sand)),
      _grass(ColorOf(shape.colors.grass)),
      _rock(ColorOf(shape.colors.rock)),
      _path(ColorOf(shape.colors.path)) {}

Mesh TerrainMesher::Chunk(IVec2 corner, int stride) const {
    constexpr int Size = HeightField::ChunkCells;
    Mesh mesh;
    for (int z = 0; z < Size; z += stride)
        for (int x = 0; x < Size; x += stride) {
            if (stride > 1 && (std::min(x, z) == 0 || std::max(x, z) + stride == Size))
                AddRimSquare(mesh, corner, {x, z}, stride);
            else
                for (const auto& triangle : _field.Split(corner + IVec2(x, z), stride)) AddTriangle(mesh, triangle);
        }
    mesh.Compact();
    return mesh;
}

Mesh TerrainMesher::Solid() const {
    const IVec2 cells = _field.Cells();
    // The distance from the first post serves as the vertex index, so vertices must be added in
    // the order in which the posts are stored. With 10 cells to a row, post (3, 2) is number 2 *
    // 11 + 3 = 25.
    const Post* first = &_field.At({0, 0});
    Mesh mesh;
    for (int z = 0; z <= cells.y; ++z)
        for (int x = 0; x <= cells.x; ++x) mesh.AddVertex({_field.At({x, z}).position});
    for (int z = 0; z < cells.y; ++z)
        for (int x = 0; x < cells.x; ++x)
            for (const auto& [a, b, c] : _field.Split({x, z})) mesh.AddTriangle(a - first, b - first, c - first);
    return mesh;
}

void TerrainMesher::AddRimSquare(Mesh& mesh, IVec2 chunk, IVec2 corner, int stride) const {
    // The fan's middle is a post of its own, so the stride has to be even.
    const Post* center = &_field.At(chunk + corner + stride / 2);
    IVec2 at = corner;
    for (const IVec2& heading : {IVec2(0, 1), IVec2(1, 0), IVec2(0, -1), IVec2(-1, 0)}) {
        // The coordinate that stays fixed along this side tells whether it lies on the chunk's
        // border. There it is walked post by post: with a stride of 4, such a side gives four
        // triangles and an inner one gives one.
        const bool onRim = (heading.x == 0 ? at.x : at.y) % HeightField::ChunkCells == 0;
        const int step = onRim ? 1 : stride;
        for (int walked = 0; walked < stride; walked += step, at += heading * step)
            AddTriangle(mesh, {center, &_field.At(chunk + at), &_field.At(chunk + at + heading * step)});
    }
}

void TerrainMesher::AddTriangle(Mesh& mesh, const HeightField::Triangle& triangle) const {
    const auto [a, b, c] = triangle;
    if (std::max({a->position.y, b->position.y, c->position.y}) <= -_shape.depth) return;
    const Vec3 normal = FaceNormal(a->position, b->position, c->position);
    const Vec3 center = (a->position + b->position + c->position) / 3.0f;
    // Seeded by the facet's place, in steps of 1/64, so that building the mesh again gives the
    // same shades.
    const float chance = Random(RoundToInt(center.x * 64) * 65537LL + RoundToInt(center.z * 64)).Range(-1.0f, 1.0f);

    AddPiece(mesh, Cut(triangle, true), normal, 1 + chance * 0.03f, [&](const Post& p) { return GrassColor(p); });
    const Piece bare = Cut(triangle, false);
    if (_field.IsRock(triangle, normal)) {
        // The ramp runs up over 9 units of height and back over the next 9, with chance shifting
        // each facet by up to 0.15 of it.
        const Color stratum = ColorAt(_rock, PingPong(center.y / 9 + chance * 0.15f, 1));
        AddPiece(mesh, bare, normal, 1 + chance * 0.03f, [&](const Post&) { return stratum; });
    } else {
        AddPiece(mesh, bare, normal, 1 + chance * 0.016f, [&](const Post& p) { return BareColor(p); });
    }
}

Color TerrainMesher::BareColor(const Post& post) const {
    const float height = post.position.y;
    // Runs from 0 on the sea floor to 1 at the waterline: with a depth of 6, a height of -1.5
    // gives 0.75.
    if (height < 0) return ColorAt(_seabed, 1 + height / _shape.depth);
    return Lerp(ColorAt(_sand, height / _shape.beachHeight), _path, post.inland);
}

Color TerrainMesher::GrassColor(const Post& post) const {
    // Grass thins towards the beach, where the sand shows through.
    return Lerp(ColorAt(_grass, post.patch), Lerp(_grass.back(), _sand.back(), 0.2f), (1 - post.inland) * 0.7f);
}

} // namespace mt
