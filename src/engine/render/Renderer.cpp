/*
 * Each frame is drawn camera by camera into off-screen stages; a finished stage is resolved to a
 * plain picture and copied, or passed through an effect, to its output, and the overlay goes on
 * last. For each camera a queue is gathered, the shadow and contact maps are drawn from it, and
 * then its passes follow in a fixed order. Uniforms, instances, depth range and texture units are
 * shared state that outlives a call, so a step that changes the matrix or instances puts them back
 * where later steps need them. The public class only clamps sizes and forwards to its pipeline.
 */
#include "engine/render/Renderer.h"

#include <functional>
#include <list>

#include <GLES3/gl31.h>

#include "engine/render/Camera.h"
#include "engine/render/Clouds.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/Painter.h"
#include "engine/render/gl/Surfaces.h"

namespace mt {
namespace {

// The depth buffer is shared out, so that nothing of the world hides the foreground and no cloud hides the world.
constexpr float ForegroundEnd = 0.02f;
constexpr float WorldEnd = 0.98f;

constexpr int OutlineCopies = 8;
/// Shaders see time wrap at this many seconds, before a float gets too coarse to move smoothly.
constexpr double TimePeriod = 3600;

// glClear obeys the depth mask, so a mask left off by an earlier draw would keep the old depths;
// hence it is switched on first.
void Clear(GLbitfield what, Vec4 color = {0, 0, 0, 1}) {
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(what);
}

// Leaves the first material unit active, so that a later bind does not replace a map on one of the
// shared units. Texture 0 empties the unit.
void BindTo(gl::Unit unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0 + gl::FirstMaterialUnit);
}

} // namespace

class Renderer::Pipeline {
public:
    void DrawFrame(GLuint output, IVec2 size);
    Bitmap Capture(IVec2 size);
    const RenderStatistics& Statistics() const { return _painter.Statistics(); }

private:
    gl::Stage& StageFor(IVec2 size, int samples);
    void DrawToTarget(const Camera& camera);
    /// Draws into the stage that `stage` gives, and returns it. It asks for the stage once the camera's maps are on
    /// their way, so that the driver draws them while a new one is made.
    gl::Stage& DrawCamera(const Camera& camera, IVec2 stageSize, const std::function<gl::Stage&()>& stage, IVec2 shape);
    void DrawShadows(const SunView& sun);
    void DrawContactShade(const SunView& zenith);
    void DrawPass(Pass pass, const Camera& camera);
    void DrawOutlines();
    void DrawSky(const Camera& camera, IVec2 shape);
    const gl::Plane& Resolve(const gl::Stage& stage);
    void Present(const gl::Stage& stage, const Material* effect, GLuint output, IVec2 size, bool topRowFirst);

    gl::Painter _painter;
    DrawQueue _queue;
    DrawList _overlay;
    Clouds _clouds;
    // Lists, because references to a stage are held while others are added or moved between the
    // two: list elements stay where they are.
    std::list<gl::Stage> _stages;
    std::list<gl::Stage> _lastFrameStages;
    std::optional<gl::Plane> _shadowMap;
    std::optional<gl::Plane> _contactMap;
    std::optional<gl::Plane> _capture;
    gl::Framebuffer _toTarget;
    MaterialPtr _copy;
    MaterialPtr _resolve;
};

void Renderer::Pipeline::DrawFrame(GLuint output, IVec2 size) {
    _painter.BeginFrame();
    // At 3725 seconds the shaders see 125.
    _painter.Set("uTime", Vec4(float(std::fmod(Time::Now(), TimePeriod))));
    // Last frame's stages are set aside here; StageFor takes back those that fit, and what is left
    // over is freed near the end of the frame.
    _lastFrameStages = std::exchange(_stages, {});
    const QualityProfile& profile = Graphics::Profile();
    if (profile.shadowResolution == 0) _shadowMap.reset();

    const std::vector<Ref<Camera>> cameras = Camera::All();
    // Cameras with a target go first, so that their textures are filled before the cameras of the
    // main picture are drawn.
    for (const Ref<Camera>& camera : cameras)
        if (camera->target) DrawToTarget(*camera);

    gl::Stage* stage = nullptr;
    const Material* effect = nullptr;
    const int height = std::min(size.y, profile.maxHeight);
    // Keeps the proportions of the output under the height limit: 2400 by 1080 with a limit of 720
    // gives 2400 * 720 / 1080 = 1600 by 720. A very narrow output still gets one column.
    const IVec2 stageSize(std::max(size.x * height / size.y, 1), height);
    // Makes the stage on the first call and gives the same one afterwards, so these cameras draw
    // over each other in one picture. `stage` stays null if none of them draws, which is tested
    // below.
    const auto shared = [&]() -> gl::Stage& {
        return stage ? *stage : *(stage = &StageFor(stageSize, profile.samples));
    };
    for (const Ref<Camera>& camera : cameras) {
        if (camera->target) continue;
        DrawCamera(*camera, stageSize, shared, size);
        // The whole stage is presented once, so the last camera that has an effect decides it for
        // all of them.
        if (camera->effect) effect = camera->effect.get();
    }
    // The driver may work on the scene while the interface is laid out and its textures go up: what comes next,
    // the resolve of the samples, has to wait for the scene to be finished.
    if (stage) glFlush();
    _overlay.Clear();
    Graphics::Overlay().RaiseGuarded(_overlay);
    _painter.Prepare(_overlay);
    if (stage) Present(*stage, effect, output, size, false);
    _lastFrameStages.clear();

    glBindFramebuffer(GL_FRAMEBUFFER, output);
    glViewport(0, 0, size.x, size.y);
    // Without a stage nothing has covered the output, so it is cleared to opaque black before the
    // overlay.
    if (!stage) Clear(GL_COLOR_BUFFER_BIT);
    // The cameras left the stage's size here, which may be smaller; the overlay is drawn at the
    // full size of the output.
    _painter.Set("uPictureSize", Vec4(size, 0, 0));
    _painter.Draw(_overlay);
}

Bitmap Renderer::Pipeline::Capture(IVec2 size) {
    glActiveTexture(GL_TEXTURE0 + gl::FirstMaterialUnit);
    if (!_capture || _capture->size != size) _capture.emplace(size, GL_RGBA8);
    DrawFrame(_capture->framebuffer, size);
    Bitmap picture(size);
    // Reads from the capture's framebuffer, which DrawFrame leaves bound as its output.
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
    // OpenGL gives the bottom row first, so rows are swapped end for end. With a height of 5, rows
    // 0 and 4 and rows 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(&picture.At(0, y), &picture.At(0, y) + size.x, &picture.At(0, size.y - 1 - y));
    // Blending can leave other alphas in the framebuffer; the picture is meant to be opaque.
    for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
    if (const GLenum error = glGetError()) Log::Error("OpenGL error {:#x}", error);
    return picture;
}

// A stage taken from last frame's list is gone from it, so two targets of the same size in one
// frame get a stage each. Splicing moves the list node itself, so nothing is copied or made anew
// on the graphics card.
gl::Stage& Renderer::Pipeline::StageFor(IVec2 size, int samples) {
    const auto fits = [&](const gl::Stage& stage) { return stage.Size() == size && stage.Samples() == samples; };
    if (const auto kept = std::ranges::find_if(_lastFrameStages, fits); kept != _lastFrameStages.end())
        _stages.splice(_stages.end(), _lastFrameStages, kept);
    else
        _stages.emplace_back(size, samples);
    return _stages.back();
}

void Renderer::Pipeline::DrawToTarget(const Camera& camera) {
    const IVec2 size = camera.target->Size();
    gl::Stage& stage = DrawCamera(
        camera, size, [&]() -> gl::Stage& { return StageFor(size, 1); }, size);
    // One framebuffer serves all targets: it is pointed at the texture of the current one before
    // each Present. It has to be bound again here, since DrawCamera leaves the stage bound.
    glBindFramebuffer(GL_FRAMEBUFFER, _toTarget);
    const GLuint texture = _painter.GetUploads().Bind(camera.target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    Present(stage, camera.effect.get(), _toTarget, size, true);
}

gl::Stage& Renderer::Pipeline::DrawCamera(const Camera& camera, IVec2 stageSize,
                                          const std::function<gl::Stage&()>& stageOf, IVec2 shape) {
    const View view = camera.GetView(shape);
    _queue.Gather(view);
    // Batches name their instances by index into this array, so it must be the queue's own
    // whenever one of its batches is drawn.
    _painter.SetInstances(_queue.Instances());
    _painter.Set("uEye", Vec4(view.pose.position, 1));
    _painter.Set("uPictureSize", Vec4(stageSize, 0, 0));
    if (view.sun) DrawShadows(*view.sun);
    DrawContactShade(view.zenith);
    // Sent off now, the maps are drawn while a new stage is made, which takes the driver a while: it clears the new
    // memory.
    glFlush();
    gl::Stage& stage = stageOf();

    stage.Bind();
    const Vec4 haze(Vec3(Graphics::GlobalVector("_fogColor")), 1);
    // A Picture backdrop keeps the colours already in the stage, so this camera draws over the one
    // before. Depth and stencil are cleared regardless, so the earlier camera's depths hide
    // nothing.
    const GLbitfield color = camera.backdrop == Backdrop::Picture ? 0 : GL_COLOR_BUFFER_BIT;
    Clear(color | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
          camera.backdrop == Backdrop::Sky ? haze : camera.backdropColor.ToVec4());
    // Set only now, because the shadow and contact maps were drawn with matrices of their own
    // under the same name.
    _painter.Set("uViewProjection", view.viewProjection);
    DrawPass(Pass::Foreground, camera);
    DrawPass(Pass::Opaque, camera);
    // With a replacement material the outlined things are drawn as plain meshes, and outlines,
    // water, sky and blended things are left out.
    if (camera.replacement) {
        DrawPass(Pass::Outlined, camera);
        return stage;
    }
    DrawOutlines();
    // At this point the depth holds the solid things but no water or blended ones, which can then
    // read what lies behind them. Binding the stage again returns drawing to it after the resolve.
    if (camera.keepsDepth) {
        BindTo(gl::DepthUnit, stage.ResolveDepth().texture);
        stage.Bind();
    }
    // The sky comes late, so that it is worked out only where it shows.
    DrawPass(Pass::Water, camera);
    if (camera.backdrop == Backdrop::Sky) DrawSky(camera, shape);
    DrawPass(Pass::Blended, camera);
    DrawPass(Pass::BlendedForeground, camera);
    return stage;
}

void Renderer::Pipeline::DrawShadows(const SunView& sun) {
    // Reading a texture while drawing into it is undefined in OpenGL, so the map is taken off its
    // unit until it is finished. The contact map is treated likewise.
    BindTo(gl::ShadowUnit, 0);
    if (!_shadowMap || _shadowMap->size.x != sun.resolution)
        _shadowMap.emplace(IVec2(sun.resolution), GL_DEPTH_COMPONENT16);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowMap->framebuffer);
    glViewport(0, 0, sun.resolution, sun.resolution);
    // A camera drawn earlier may have left a narrow range, such as 0 to 0.02 from its blended
    // foreground; the map needs the full one.
    glDepthRangef(0, 1);
    Clear(GL_DEPTH_BUFFER_BIT);
    _painter.Set("uViewProjection", sun.viewProjection);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths back a little, more on slopes, so that a lit surface does not
    // shadow itself.
    glPolygonOffset(2, 4);
    _painter.DrawPooled(_queue.Batches(Pass::Shadow), {.shadowPass = true});
    glDisable(GL_POLYGON_OFFSET_FILL);

    BindTo(gl::ShadowUnit, _shadowMap->texture);
    _painter.Set("uShadowMatrix", sun.ToMap());
    // First one texel as a share of the map's side, then the area's diameter shared among the
    // texels. A radius of 32 at 2048 gives 1/2048 and 64/2048 = 0.03125.
    _painter.Set("uShadowTexel", Vec4(1, 2 * sun.area.radius, 0, 0) / float(sun.resolution));
}

void Renderer::Pipeline::DrawContactShade(const SunView& zenith) {
    BindTo(gl::ContactUnit, 0);
    if (!_contactMap) _contactMap.emplace(IVec2(zenith.resolution), GL_RGBA8);
    glBindFramebuffer(GL_FRAMEBUFFER, _contactMap->framebuffer);
    glViewport(0, 0, zenith.resolution, zenith.resolution);
    // Unlike the shadow map this is a colour map; where no batch draws, it stays opaque black.
    Clear(GL_COLOR_BUFFER_BIT);
    _painter.Set("uViewProjection", zenith.viewProjection);
    for (const Batch& batch : _queue.Batches(Pass::Contact)) _painter.Draw(batch);
    BindTo(gl::ContactUnit, _contactMap->texture);
    _painter.Set("uContactMatrix", zenith.ToMap());
}

void Renderer::Pipeline::DrawPass(Pass pass, const Camera& camera) {
    const bool inFront = pass == Pass::Foreground || pass == Pass::BlendedForeground;
    // The range stays set after the pass, and DrawOutlines relies on it: it draws in the world's
    // slice that the opaque pass left.
    glDepthRangef(inFront ? 0 : ForegroundEnd, inFront ? ForegroundEnd : WorldEnd);
    const gl::Variant variant{.shadows = _queue.GetView().sun.has_value()};
    if (pass == Pass::Opaque && !camera.replacement) return _painter.DrawPooled(_queue.Batches(pass), variant);
    // Each batch is copied, so that a replacement material does not alter the queue.
    for (Batch batch : _queue.Batches(pass)) {
        if (camera.replacement) batch.material = camera.replacement.get();
        _painter.Draw(batch, variant);
    }
}

// Copies of the mesh, each shifted a few pixels another way, show wherever the mesh itself did not. Unlike a swollen
// hull this needs no smooth normals, and works on thin leaves.
void Renderer::Pipeline::DrawOutlines() {
    const std::span<const Batch> batches = _queue.Batches(Pass::Outlined);
    if (batches.empty()) return;
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // Marks the mesh's pixels even where the depth test fails, so that no outline shows within its
    // shape when something nearer covers part of it.
    glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
    for (const Batch& batch : batches) _painter.Draw(batch, {.shadows = _queue.GetView().sun.has_value()});

    // By now every outlined batch is marked, so the copies of one do not draw over another either.
    // They leave the marks as they are.
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const int copyCount = Graphics::Quality() == 0 ? OutlineCopies / 2 : OutlineCopies;
    for (Batch batch : batches) {
        std::vector<Instance> copies;
        for (const Instance& instance :
             std::span(_queue.Instances()).subspan(batch.firstInstance, batch.instanceCount)) {
            for (int i = 0; i < copyCount; ++i) {
                // Eight copies head 45, 90, 135 degrees and so on; four head for the diagonals
                // only.
                const float angle = Pi / 4 + 2 * Pi * float(i) / float(copyCount);
                copies.push_back({instance.rows, {std::cos(angle), std::sin(angle), 0, 0}});
            }
        }
        _painter.SetInstances(copies);
        // The array now holds just this batch's copies, so it starts at 0. Three instances with
        // eight copies each make 24.
        batch.firstInstance = 0;
        batch.instanceCount *= copyCount;
        _painter.Draw(batch, {.outlinePass = true});
    }
    // The passes that follow index into the queue's instances again.
    _painter.SetInstances(_queue.Instances());
    glDisable(GL_STENCIL_TEST);
}

void Renderer::Pipeline::DrawSky(const Camera& camera, IVec2 shape) {
    // Only the camera's rotation is used, not its position, so the clouds come no nearer however
    // far it travels.
    const Mat4 turn = glm::mat4_cast(glm::inverse(_queue.GetView().pose.rotation));
    const Mat4 viewProjection =
        glm::perspective(Radians(camera.fieldOfView), float(shape.x) / float(shape.y), 0.1f, 10.0f) * turn;
    glDepthRangef(WorldEnd, 1);
    _painter.Set("uViewProjection", viewProjection);
    _painter.Set("uScreenToWorld", glm::inverse(viewProjection));

    const MaterialPtr material = Material::Load("Materials/Cloud");
    for (const Clouds::Bank& bank : _clouds.Seen(Frustum(viewProjection), Time::Now())) {
        _painter.SetInstances(bank.instances);
        _painter.Draw({.mesh = &bank.mesh, .material = material.get(), .instanceCount = int(bank.instances.size())});
    }
    _painter.Cover(*Graphics::SkyMaterial());
    // Blended things are drawn after the sky and need the camera's own instances and matrix back.
    _painter.SetInstances(_queue.Instances());
    _painter.Set("uViewProjection", _queue.GetView().viewProjection);
}

const gl::Plane& Renderer::Pipeline::Resolve(const gl::Stage& stage) {
    const GLuint sampled = stage.SampledTexture();
    // Without a multisample texture to read, the stage resolves itself; otherwise a shader
    // combines the samples below.
    if (!sampled) return stage.Resolve();
    const gl::Plane& picture = stage.Picture();
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    glViewport(0, 0, picture.size.x, picture.size.y);
    glActiveTexture(GL_TEXTURE0 + gl::PictureUnit);
    // BindTo binds plain 2D textures only, so this other kind is bound by hand, and unbound again
    // after the draw.
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, sampled);
    if (!_resolve) _resolve = Material::Load("Materials/Resolve");
    _painter.Set("uSamples", Vec4(float(stage.TextureSamples())));
    _painter.Cover(*_resolve, false);
    glActiveTexture(GL_TEXTURE0 + gl::PictureUnit);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glActiveTexture(GL_TEXTURE0 + gl::FirstMaterialUnit);
    return picture;
}

void Renderer::Pipeline::Present(const gl::Stage& stage, const Material* effect, GLuint output, IVec2 size,
                                 bool topRowFirst) {
    // Comes before the output is bound, since resolving binds a framebuffer and viewport of its
    // own.
    const gl::Plane& picture = Resolve(stage);
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    glViewport(0, 0, size.x, size.y);
    BindTo(gl::PictureUnit, picture.texture);
    // A copy is drawn rather than blitted: the driver keeps the programs of draws between runs, but compiles the
    // shader of a blit anew on every start, which costs the first picture tens of milliseconds. Texel for pixel where
    // the sizes agree, as a blit would.
    const GLint filter = !effect && picture.size == size ? GL_NEAREST : GL_LINEAR;
    glActiveTexture(GL_TEXTURE0 + gl::PictureUnit);
    gl::SetSampling(filter, filter, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0 + gl::FirstMaterialUnit);
    if (!effect && !_copy) _copy = Material::Load("Materials/Copy");
    _painter.Set("uUpright", Vec4(topRowFirst ? -1 : 1));
    if (effect)
        _painter.Cover(*effect);
    else
        _painter.Cover(*_copy, false);
    BindTo(gl::PictureUnit, 0);
}

Renderer::Renderer() : _pipeline(std::make_unique<Pipeline>()) {}

// Defined here, where Pipeline is complete, because unique_ptr must see the whole type to delete
// it.
Renderer::~Renderer() = default;

// Framebuffer 0 is the window's. A window of no height would otherwise lead to a division by zero
// in DrawFrame.
void Renderer::Draw(IVec2 size) { _pipeline->DrawFrame(0, glm::max(size, 1)); }

Bitmap Renderer::Capture(IVec2 size) { return _pipeline->Capture(glm::max(size, 1)); }

const RenderStatistics& Renderer::Statistics() const { return _pipeline->Statistics(); }

} // namespace mt
