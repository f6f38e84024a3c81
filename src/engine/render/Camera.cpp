/*
 * Turns a camera's pose and lens settings into matrices, a `View` to draw with, and conversions
 * between world and screen. `ExtentAt` is the base of them all: it gives half the width and height
 * of what is seen at a distance, for both kinds of projection. Distances count along the camera's
 * forward axis. The static lookups go through the live cameras in the `Roster` that the
 * constructor joins.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Roster.h"
#include "engine/scene/Node.h"

namespace mt {
namespace {

// Shrinks with a `detailRange` below 1 and never grows above this: 0.5 gives a radius of 28, and 2
// still gives 56. A camera with a `shadowRange` does not use it.
constexpr float ContactRadius = 56;
constexpr int ContactResolution = 512;

} // namespace

Camera::Camera() { Roster<Camera>::Join(*this); }

void Camera::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(fieldOfView));
    fields.Check(fieldOfView > 0 && fieldOfView < 180, "fieldOfView", "must lie between 0 and 180");
    fields.Optional(MT_FIELD(nearClip));
    fields.Optional(MT_FIELD(farClip));
    // `ScreenRay` relies on this too: with equal distances its direction would have no length.
    fields.Check(nearClip < farClip, "farClip", "must lie beyond nearClip");
    fields.Optional(MT_FIELD(orthographic));
    fields.Optional(MT_FIELD(orthographicSize));
    fields.Optional(MT_FIELD(layers));
    fields.Optional(MT_FIELD(order));
    fields.Optional(MT_FIELD(backdrop));
    fields.Optional(MT_FIELD(backdropColor));
    fields.Optional(MT_FIELD(shadowRange));
    fields.Optional(MT_FIELD(effect));
    fields.Optional(MT_FIELD(keepsDepth));
}

// A live camera tagged `MainCamera` wins, even one that draws to a target. Otherwise it is the
// first that has no target, and null when there is none.
Ref<Camera> Camera::Main() {
    Camera *tagged = nullptr, *first = nullptr;
    Roster<Camera>::ForEachLive([&](Camera& camera) {
        if (!tagged && camera.Owner().HasTag("MainCamera")) tagged = &camera;
        if (!first && !camera.target) first = &camera;
    });
    return tagged ? tagged : first;
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras;
    Roster<Camera>::ForEachLive([&](Camera& camera) { cameras.emplace_back(camera); });
    // The sort is stable, so cameras of equal `order` keep their order in the roster.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->order; });
    return cameras;
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's pose: a point is first moved by the negated position, then
    // turned by the inverse rotation.
    return glm::translate(glm::mat4_cast(glm::inverse(Owner().Rotation())), -Owner().Position());
}

Mat4 Camera::ProjectionMatrix(IVec2 size) const {
    // `glm::frustum` wants the edges of the near plane, hence the extent at `nearClip`. An
    // orthographic extent is the same at any distance.
    const Vec2 extent = ExtentAt(nearClip, size);
    return orthographic ? glm::ortho(-extent.x, extent.x, -extent.y, extent.y, nearClip, farClip)
                        : glm::frustum(-extent.x, extent.x, -extent.y, extent.y, nearClip, farClip);
}

View Camera::GetView(IVec2 size) const {
    const QualityProfile& profile = Graphics::Profile();
    const Mat4 viewProjection = ProjectionMatrix(size) * ViewMatrix();
    View view{.pose = Owner().GetPose(),
              .viewProjection = viewProjection,
              .frustum = Frustum(viewProjection),
              .layers = layers,
              .spread = ExtentAt(1, size).y,
              .orthographic = orthographic,
              .detailRange = profile.detailRange,
              .mergesDistant = profile.mergesDistant};

    // The sphere that a shadow map has to cover. Without a `shadowRange` its centre lies 0.6 of
    // the radius ahead, so a radius of 100 reaches 160 ahead and 40 behind. With one, `radius` is
    // ignored: for 10 to 30, a square picture and a 90 degree field of view, the centre is 20
    // ahead and the extent there 20 by 20, so the radius is the length of (20, 20, 10), which is
    // 30.
    const auto areaAhead = [&](float radius) -> Sphere {
        if (!shadowRange) return {Owner().Position() + Owner().Forward() * (radius * 0.6f), radius};
        const float middle = (shadowRange->x + shadowRange->y) / 2;
        return {Owner().Position() + Owner().Forward() * middle,
                glm::length(Vec3(ExtentAt(middle, size), shadowRange->y - middle))};
    };
    const Vec3 towardsSun = Normalized(Vec3(Graphics::GlobalVector("_lightMain")));
    // `view.sun` keeps its default when the profile has no shadows, the camera draws with a
    // replacement, or the sun is not above the horizon.
    if (profile.shadowResolution > 0 && !replacement && towardsSun.y > 0)
        view.sun = SunView::Over(areaAhead(profile.shadowRadius), towardsSun,
                                 Graphics::ShadowResolution(std::min(size.y, profile.maxHeight)));
    // Below the middle quality the shade gathers in over a shorter reach, as the finer models do.
    view.zenith =
        SunView::Over(areaAhead(ContactRadius * std::min(profile.detailRange, 1.0f)), Axis::Up, ContactResolution);
    return view;
}

// Gives 0 to 1 across the picture and, in z, the distance ahead. With perspective, a point behind
// the camera comes out mirrored, so look at the sign of z before using x and y.
Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec3 local = TransformPoint(ViewMatrix(), point);
    // A distance near 0 is replaced for the division only; the z that is returned stays as it was.
    const Vec2 extent = ExtentAt(std::abs(local.z) < 1e-5f ? 1e-5f : local.z, PictureSize());
    return {Vec2(local) / extent * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(PictureSize(), 1); }

// Undoes `WorldToScreen`, with z as the distance ahead. On a picture of 1280 by 720, pixel (640,
// 360) lies straight ahead, as `across` is 0 there.
Vec3 Camera::ScreenToWorld(Vec3 point) const {
    const Vec2 across = (Vec2(point) / Vec2(PictureSize()) * 2.0f - 1.0f) * ExtentAt(point.z, PictureSize());
    return Owner().Position() + Owner().Rotation() * Vec3(across, point.z);
}

// Starts on the near plane, not at the camera, and aims at the same pixel on the far plane. This
// serves orthographic cameras too, whose rays are parallel.
Ray Camera::ScreenRay(Vec2 pixel) const {
    const Vec3 origin = ScreenToWorld({pixel, nearClip});
    return {origin, Normalized(ScreenToWorld({pixel, farClip}) - origin)};
}

IVec2 Camera::PictureSize() const { return target ? target->Size() : Screen::Size(); }

Vec2 Camera::ExtentAt(float distance, IVec2 size) const {
    // The field of view is vertical, and the width follows from the picture's shape. At 90 degrees
    // and distance 2, the half height is 2 and the half width on 1280 by 720 about 3.56.
    const float half = orthographic ? orthographicSize : distance * std::tan(Radians(fieldOfView) / 2);
    return {half * float(size.x) / float(size.y), half};
}

} // namespace mt
