#include "engine/render/gl/Painter.h"

#include <cstddef>

namespace mt::gl {
namespace {

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

template <class T>
void Stream(GLenum kind, GLuint buffer, std::span<const T> items) {
    glBindBuffer(kind, buffer);
    glBufferData(kind, GLsizeiptr(items.size_bytes()), items.data(), GL_STREAM_DRAW);
}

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
    _program = nullptr;
    _programs.BeginFrame();
    _uploads.DropOrphans();
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void Painter::Set(const std::string& name, ShaderValue value) {
    _values.insert_or_assign(name, std::move(value));
    _program = nullptr;
}

void Painter::SetInstances(std::span<const Instance> instances) { Stream(GL_ARRAY_BUFFER, _instances, instances); }

const Program* Painter::Use(const Material& material, Variant variant) {
    const Program& program = _programs.Get(material.GetShader(), variant);
    if (!program.IsValid()) return nullptr;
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
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    for (GLuint i = 0; i < sizeof(Instance) / sizeof(Vec4); ++i) {
        Point(InstanceAt + i, 4, GL_FLOAT, sizeof(Instance), batch.firstInstance * sizeof(Instance) + i * sizeof(Vec4));
        glVertexAttribDivisor(InstanceAt + i, 1);
    }
    const size_t indices = (*batch.mesh)->Indices().size();
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indices), GL_UNSIGNED_INT, nullptr, batch.instanceCount);
    Count(indices / 3 * batch.instanceCount);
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

void Painter::Cover(const Material& material) {
    if (!Use(material, {})) return;
    glFrontFace(GL_CCW);
    glBindVertexArray(_noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(1);
}

void Painter::Count(size_t triangles) {
    ++_statistics.drawCalls;
    _statistics.triangles += static_cast<int>(triangles);
}

} // namespace mt::gl
