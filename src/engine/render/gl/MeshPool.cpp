#include "engine/render/gl/MeshPool.h"

#include <cstddef>
#include <cstring>

#include "engine/render/gl/Programs.h"

namespace mt::gl {
namespace {

// Room for twice the slices that the busiest view of the game needs; the least used make way when it is full.
constexpr int Columns = 8;
constexpr int Rows = 256;

/// A packed vertex less its bone.
using PooledVertex = std::array<std::byte, 32>;
static_assert(offsetof(PackedVertex, swayAndBone) + sizeof(float) == sizeof(PooledVertex));

/// Field by field, since the vector types are not trivially copyable.
PooledVertex Pool(const PackedVertex& packed) {
    PooledVertex pooled;
    std::byte* out = pooled.data();
    const auto put = [&](const auto& value) {
        std::memcpy(out, &value, sizeof value);
        out += sizeof value;
    };
    put(packed.position.x);
    put(packed.position.y);
    put(packed.position.z);
    put(packed.normal);
    put(packed.color);
    put(packed.uv.x);
    put(packed.uv.y);
    put(packed.swayAndBone.x);
    return pooled;
}

} // namespace

MeshPool::MeshPool() {
    // It stays bound to its own unit for good.
    glActiveTexture(GL_TEXTURE0 + PoolUnit);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32UI, Columns * SliceTexels, Rows);
    SetSampling(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
    for (int i = Columns * Rows - 1; i >= 0; --i) _free.emplace_back(i % Columns * SliceTexels, i / Columns);
}

std::span<const IVec2> MeshPool::SlicesOf(const MeshPtr& mesh) {
    if (Resident* known = Find(_residents, mesh.get())) {
        known->lastUsed = _frame;
        if (!known->original.expired() && known->revision == mesh->Revision()) return known->slices;
        _free.insert(_free.end(), known->slices.begin(), known->slices.end());
        _residents.erase(mesh.get());
    }
    const std::vector<uint32_t>& indices = mesh->Indices();
    if (_free.size() * SliceVertices < indices.size()) EvictIdle();
    if (_free.size() * SliceVertices < indices.size()) return {};

    glActiveTexture(GL_TEXTURE0 + PoolUnit);
    Resident& resident = _residents[mesh.get()] = {.original = mesh, .revision = mesh->Revision(), .lastUsed = _frame};
    for (size_t first = 0; first < indices.size(); first += SliceVertices) {
        // The last slice is filled up with triangles that have no area.
        std::array<PooledVertex, SliceVertices> slice;
        for (size_t i = 0; i < slice.size(); ++i)
            slice[i] = Pool(Pack(mesh->Vertices()[indices[std::min(first + i, indices.size() - 1)]]));
        const IVec2 place = resident.slices.emplace_back(_free.back());
        _free.pop_back();
        glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y, SliceTexels, 1, GL_RGBA_INTEGER, GL_UNSIGNED_INT, &slice);
    }
    glActiveTexture(GL_TEXTURE0 + FirstMaterialUnit);
    return resident.slices;
}

void MeshPool::EvictIdle() {
    std::erase_if(_residents, [&](const auto& entry) {
        const Resident& resident = entry.second;
        // What the last frame drew, this one may be about to.
        if (resident.lastUsed + 1 >= _frame) return false;
        _free.insert(_free.end(), resident.slices.begin(), resident.slices.end());
        return true;
    });
}

} // namespace mt::gl
