/*
 * Turns instanced batches, flat draw lists and covering triangles into OpenGL calls. Each draw
 * goes through Use(), which picks the program and sets the render state, or does nothing when
 * neither the program, the material nor the set values have changed since the last one.
 * DrawPooled() gathers small batches as slices of the mesh pool and draws neighbouring slices of
 * one material in one call. BeginFrame() comes first in a frame, and instances must be set before
 * the batches that refer to them.
 */
#include "engine/render/gl/Painter.h"

#include <cstddef>

#include "engine/render/Graphics.h"

namespace mt::gl {
namespace {

/// A batch with more triangles is worth a call of its own.
constexpr int MostPooledTriangles = 6000;

void PointAtInstances(size_t stride, size_t offset) {
    for (GLuint i = 0; i < sizeof(Instance) / sizeof(Vec4); ++i) {
        Point(InstanceAt + i, 4, GL_FLOAT, stride, offset + i * sizeof(Vec4));
        glVertexAttribDivisor(InstanceAt + i, 1);
    }
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// The element buffer binding belongs to the bound vertex array, so bind that array before
// streaming indices.
template <class T>
void Stream(GLenum kind, GLuint buffer, std::span<const T> items) {
    glBindBuffer(kind, buffer);
    glBufferData(kind, GLsizeiptr(items.size_bytes()), items.data(), GL_STREAM_DRAW);
}

// Corners are clamped and rounded before the size is taken, so what lies below zero is cut off,
// not shifted: -5 to 20.6 gives a corner of 0 and a size of 21. A reversed box becomes empty, as
// glScissor refuses negative sizes.
void Clip(const std::optional<ScreenBox>& clip) {
    Switch(GL_SCISSOR_TEST, clip.has_value());
    if (!clip) return;
    const auto pixel = [](Vec2 point) { return IVec2(glm::round(glm::clamp(point, 0.0f, 32768.0f))); };
    const IVec2 corner = pixel(clip->min), size = glm::max(pixel(clip->max) - corner, 0);
    glScissor(corner.x, corner.y, size.x, size.y);
}

} // namespace

void Painter::BeginFrame() {
    _statistics = {};
    // The programs' BeginFrame() may destroy the one that this points to.
    _program = nullptr;
    _programs.BeginFrame();
    _uploads.DropOrphans();
    if (!Graphics::Profile().poolsMeshes)
        _pool.reset();
    else
        (_pool ? *_pool : _pool.emplace()).BeginFrame();
    glActiveTexture(GL_TEXTURE0 + FirstMaterialUnit);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void Painter::Set(const std::string& name, ShaderValue value) {
    _values.insert_or_assign(name, std::move(value));
    // Makes the next Use() hand over all values again, even for the same material.
    _program = nullptr;
}

void Painter::SetInstances(std::span<const Instance> instances) {
    _instances = instances;
    Stream(GL_ARRAY_BUFFER, _instanceBuffer, instances);
}

const Program* Painter::Use(const Material& material, Variant variant) {
    const Program& program = _programs.Get(material.GetShader(), variant);
    if (!program.IsValid()) return nullptr;
    // Each shader and variant has a program of its own, so an equal program also means equal
    // culling, depth and blend state.
    if (_program == &program && _material == material.Fingerprint()) return _program;
    _program = &program;
    _material = material.Fingerprint();
    program.Use(_values, material, _uploads);

    const Shader& shader = *material.GetShader();
    Switch(GL_CULL_FACE, !shader.twoSided && !variant.shadowPass);
    Switch(GL_DEPTH_TEST, shader.testsDepth);
    glDepthMask(shader.writesDepth);
    // Shaders give colours with the alpha multiplied in.
    Switch(GL_BLEND, shader.blend != Blend::Opaque);
    glBlendFunc(GL_ONE, shader.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    return _program;
}

void Painter::Draw(const Batch& batch, Variant variant) {
    variant.rigged = !batch.bones.empty();
    const Program* program = Use(*batch.material, variant);
    if (!program) return;
    if (variant.rigged) program->SetBones(batch.bones);
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);

    _uploads.Bind(*batch.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // OpenGL ES 3.0 draws take no first instance, so it goes into the offset: at 64 bytes each,
    // instance 10 begins at byte 640.
    PointAtInstances(sizeof(Instance), batch.firstInstance * sizeof(Instance));
    const size_t indices = (*batch.mesh)->Indices().size();
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indices), GL_UNSIGNED_INT, nullptr, batch.instanceCount);
    Count(indices / 3 * batch.instanceCount);
}

// A batch that cannot be pooled is drawn at once, ahead of the slices gathered so far. A change of
// fingerprint ends a run, so batches of one material should be neighbours.
void Painter::DrawPooled(std::span<const Batch> batches, Variant variant) {
    for (size_t i = 0; i < batches.size(); ++i) {
        const Material& material = *batches[i].material;
        if (!AddSlices(batches[i])) Draw(batches[i], variant);
        if (i + 1 == batches.size() || batches[i + 1].material->Fingerprint() != material.Fingerprint())
            DrawSlices(material, variant);
    }
}

bool Painter::AddSlices(const Batch& batch) {
    const int triangles = (*batch.mesh)->TriangleCount();
    // Pooled vertices carry no bone, and all slices share one winding. A mesh counts as at least
    // one slice of 32 triangles: 187 instances of a quad still pool, as 6000 / 187 gives 32, but
    // 188 do not. The instance count divides, so it must not be zero.
    if (!_pool || !batch.bones.empty() || batch.mirrored ||
        std::max(triangles, MeshPool::SliceTriangles) > MostPooledTriangles / batch.instanceCount)
        return false;
    const std::span<const IVec2> slices = _pool->SlicesOf(*batch.mesh);
    if (slices.empty()) return false;
    // Three instances of a mesh of 100 triangles make 3 * 4 = 12 slices, yet count as 300
    // triangles, without the filling.
    for (const Instance& instance : _instances.subspan(batch.firstInstance, batch.instanceCount))
        for (const IVec2& firstTexel : slices) _slices.push_back({instance, firstTexel});
    _slicedTriangles += size_t(triangles) * batch.instanceCount;
    return true;
}

void Painter::DrawSlices(const Material& material, Variant variant) {
    variant.pooled = true;
    if (!_slices.empty() && Use(material, variant)) {
        glFrontFace(GL_CW);
        glBindVertexArray(_sliceArray);
        Stream<Slice>(GL_ARRAY_BUFFER, _sliceBuffer, _slices);
        PointAtInstances(sizeof(Slice), 0);
        Point(SliceAt, 2, GL_FLOAT, sizeof(Slice), offsetof(Slice, firstTexel));
        glVertexAttribDivisor(SliceAt, 1);
        glDrawArraysInstanced(GL_TRIANGLES, 0, MeshPool::SliceVertices, GLsizei(_slices.size()));
        Count(_slicedTriangles);
    }
    // Also when there was no valid program, or these slices would be drawn with the next material.
    _slices.clear();
    _slicedTriangles = 0;
}

void Painter::Draw(const DrawList& list) {
    std::vector<uint32_t> indices;
    for (const DrawList::Batch& batch : list.Batches())
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    if (indices.empty()) return;
    glBindVertexArray(_flatArray);
    Stream<FlatVertex>(GL_ARRAY_BUFFER, _flatVertices, list.Vertices());
    Stream<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, _flatIndices, indices);
    Point(PositionAt, 2, GL_FLOAT, sizeof(FlatVertex), offsetof(FlatVertex, position));
    Point(UvAt, 2, GL_FLOAT, sizeof(FlatVertex), offsetof(FlatVertex, uv));
    Point(ColorAt, 4, GL_UNSIGNED_BYTE, sizeof(FlatVertex), offsetof(FlatVertex, color));

    const MaterialPtr plain = Material::Load("Materials/Flat");
    size_t offset = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        // Moves on before anything can skip the batch, so later ones keep their place: after
        // batches of 6 and 12 indices, the third starts at byte 72.
        const size_t first = std::exchange(offset, offset + std::span(batch.indices).size_bytes());
        Set("uTexture", batch.brush.texture);
        Set("uCanvasScale", Vec4(batch.brush.scale));
        if (!Use(batch.brush.material ? *batch.brush.material : *plain, {})) continue;
        Clip(batch.brush.clip);
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first)); // NOLINT: the interface takes offsets as pointers.
        Count(batch.indices.size() / 3);
    }
    Clip({});
    Set("uTexture", TexturePtr());
}

void Painter::Prepare(const DrawList& list) {
    const MaterialPtr plain = Material::Load("Materials/Flat");
    for (const DrawList::Batch& batch : list.Batches()) {
        const Material& material = batch.brush.material ? *batch.brush.material : *plain;
        const Program& program = _programs.Get(material.GetShader(), {});
        if (!program.IsValid()) continue;
        Set("uTexture", batch.brush.texture);
        program.BringUpTextures(_values, material, _uploads);
    }
    Set("uTexture", TexturePtr());
}

void Painter::Cover(const Material& material, bool counted) {
    if (!Use(material, {})) return;
    // Culling, where it is on, keeps the triangle only if it runs counter-clockwise, opposite to
    // an unmirrored mesh.
    glFrontFace(GL_CCW);
    glBindVertexArray(_noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (counted) Count(1);
}

void Painter::Count(size_t triangles) {
    ++_statistics.drawCalls;
    _statistics.triangles += static_cast<int>(triangles);
}

} // namespace mt::gl
