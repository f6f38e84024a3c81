#include "engine/render/gl/Uploads.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/base/Parallel.h"

namespace mt::gl {
namespace {

/// Room for converted texels, kept from one band to the next and never filled beforehand, so that the threads of the
/// conversion are the first to touch its pages and this one does not.
class Scratch {
public:
    template <class Texel>
    std::span<Texel> For(size_t count) {
        const size_t bytes = count * sizeof(Texel);
        if (bytes > _size) _bytes = std::make_unique_for_overwrite<std::byte[]>(_size = bytes);
        return {reinterpret_cast<Texel*>(_bytes.get()), count};
    }

private:
    std::unique_ptr<std::byte[]> _bytes;
    size_t _size = 0;
};

/// Gives `use` the texels of these rows as the shaders take them, with the format and type that say so.
template <class Use>
void WithTexels(const Texture& texture, int first, int end, Scratch& scratch, Use use) {
    Bitmap made;
    const std::span<const Pixel> rows = texture.Rows(first, end, made);
    const auto send = [&](GLenum format, GLenum type, auto convert) {
        const auto texels = scratch.For<decltype(convert(Pixel()))>(rows.size());
        // A page of the atlas, or a picture that fills the screen, is millions of texels: they are converted on all
        // cores, so that the frame that first shows it waits less.
        constexpr size_t Share = size_t{1} << 16;
        InParallel((rows.size() + Share - 1) / Share, [&](size_t share) {
            const auto part = rows.subspan(share * Share, std::min(Share, rows.size() - share * Share));
            std::ranges::transform(part, texels.begin() + ptrdiff_t(share * Share), convert);
        });
        use(format, type, std::span<const decltype(convert(Pixel()))>(texels));
    };
    switch (texture.Options().texels) {
        case Texels::Colors:
            return send(GL_RGBA, GL_UNSIGNED_BYTE, [](Pixel pixel) {
                const auto scaled = [&](int channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
                return Pixel{scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
            });
        // Already as the shaders take them.
        case Texels::Data: return use(GL_RGBA, GL_UNSIGNED_BYTE, rows);
        case Texels::FinePairs:
            return send(GL_RG, GL_FLOAT,
                        [](Pixel pixel) { return Vec2(pixel.r << 8 | pixel.g, pixel.b << 8 | pixel.a) / 65535.0f; });
    }
}

void UploadRows(const Texture& texture, int first, int end) {
    // In bands of a quarter of a million texels, so that a page of the atlas or a picture that fills the screen is not
    // converted whole: a buffer that large would raise the most memory that the start holds.
    const int band = std::max(int((size_t{1} << 18) / size_t(texture.Size().x)), 1);
    Scratch scratch;
    for (int top = first; top < end; top += band) {
        const int bottom = std::min(top + band, end);
        WithTexels(texture, top, bottom, scratch, [&](GLenum format, GLenum type, auto texels) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, texture.Size().x, bottom - top, format, type, texels.data());
        });
    }
}

Pixel Mean(Pixel a, Pixel b, Pixel c, Pixel d) {
    const auto mean = [](int w, int x, int y, int z) { return static_cast<uint8_t>((w + x + y + z + 2) / 4); };
    return {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b), mean(a.a, b.a, c.a, d.a)};
}
Vec2 Mean(Vec2 a, Vec2 b, Vec2 c, Vec2 d) { return (a + b + c + d) / 4.0f; }

/// The next level of a mipmap: each texel the mean of a square of four, or of what there is of one at an odd edge.
template <class Texel>
std::vector<Texel> Halved(std::span<const Texel> texels, IVec2 size, IVec2 half) {
    std::vector<Texel> next(size_t(half.x) * half.y);
    for (int y = 0; y < half.y; ++y)
        for (int x = 0; x < half.x; ++x) {
            const auto at = [&](int right, int up) -> const Texel& {
                return texels[size_t(std::min(2 * y + up, size.y - 1)) * size.x + std::min(2 * x + right, size.x - 1)];
            };
            next[size_t(y) * half.x + x] = Mean(at(0, 0), at(1, 0), at(0, 1), at(1, 1));
        }
    return next;
}

/// The whole texture and every smaller level. The driver could make the levels itself, but a software rasteriser
/// takes a tenth of a second over its first mipmap.
void UploadWithMipmaps(const Texture& texture, GLint internalFormat) {
    Scratch scratch;
    WithTexels(texture, 0, texture.Size().y, scratch, [&](GLenum format, GLenum type, auto texels) {
        IVec2 size = texture.Size();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, format, type, texels.data());
        std::vector<std::remove_const_t<typename decltype(texels)::element_type>> smaller;
        for (int level = 1; size != IVec2(1); ++level) {
            const IVec2 half = glm::max(size / 2, IVec2(1));
            smaller = Halved(texels, size, half);
            texels = smaller;
            size = half;
            glTexImage2D(GL_TEXTURE_2D, level, internalFormat, size.x, size.y, 0, format, type, texels.data());
        }
    });
}

} // namespace

PackedVertex Pack(const Vertex& vertex) {
    const auto byte = [](float value) {
        return static_cast<int8_t>(std::lround(Clamp01(value * 0.5f + 0.5f) * 254) - 127);
    };
    return {vertex.position,
            {byte(vertex.normal.x), byte(vertex.normal.y), byte(vertex.normal.z), 0},
            Pixel::From(vertex.color),
            vertex.uv,
            {vertex.sway, float(vertex.bone)}};
}

void Uploads::Bind(const MeshPtr& mesh) {
    MeshCopy& copy = _meshes[mesh.get()];
    glBindVertexArray(copy.array);
    if (copy.original.expired()) {
        copy.original = mesh;
        copy.revision = 0;
    }
    if (std::exchange(copy.revision, mesh->Revision()) == mesh->Revision()) return;

    std::vector<PackedVertex> vertices(mesh->Vertices().size());
    std::ranges::transform(mesh->Vertices(), vertices.begin(), Pack);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::span(vertices).size_bytes()), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(std::span(mesh->Indices()).size_bytes()), mesh->Indices().data(),
                 GL_STATIC_DRAW);
    Point(PositionAt, 3, GL_FLOAT, sizeof(PackedVertex), offsetof(PackedVertex, position));
    Point(NormalAt, 4, GL_BYTE, sizeof(PackedVertex), offsetof(PackedVertex, normal));
    Point(ColorAt, 4, GL_UNSIGNED_BYTE, sizeof(PackedVertex), offsetof(PackedVertex, color));
    Point(UvAt, 2, GL_FLOAT, sizeof(PackedVertex), offsetof(PackedVertex, uv));
    Point(SwayAndBoneAt, 2, GL_FLOAT, sizeof(PackedVertex), offsetof(PackedVertex, swayAndBone));
}

GLuint Uploads::Bind(const TexturePtr& texture) {
    if (!texture) return Bind(_white);
    TextureCopy& copy = _textures[texture.get()];
    glBindTexture(GL_TEXTURE_2D, copy.object);
    const TextureOptions& options = texture->Options();
    if (copy.original.expired() || copy.size != texture->Size()) {
        copy.original = texture;
        copy.size = texture->Size();
        copy.revision = 0;
        if (options.texels == Texels::FinePairs)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RG16F, copy.size.x, copy.size.y, 0, GL_RG, GL_FLOAT, nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, copy.size.x, copy.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetSampling(!options.mipmaps                   ? GL_LINEAR
                    : options.texels == Texels::Colors ? GL_LINEAR_MIPMAP_LINEAR
                                                       : GL_LINEAR_MIPMAP_NEAREST,
                    GL_LINEAR, options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    if (copy.revision == texture->Revision()) return copy.object;

    if (options.mipmaps)
        UploadWithMipmaps(*texture, options.texels == Texels::FinePairs ? GL_RG16F : GL_RGBA8);
    else
        for (int row = 0; row < copy.size.y; ++row) {
            const int first = row;
            while (row < copy.size.y && texture->RowChangedSince(row, copy.revision)) ++row;
            if (row > first) UploadRows(*texture, first, row);
        }
    copy.revision = texture->Revision();
    texture->Uploaded();
    return copy.object;
}

void Uploads::DropOrphans() {
    const auto isOrphan = [](const auto& entry) { return entry.second.original.expired(); };
    std::erase_if(_meshes, isOrphan);
    std::erase_if(_textures, isOrphan);
}

} // namespace mt::gl
