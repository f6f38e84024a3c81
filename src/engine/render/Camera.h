#pragma once

#include "engine/render/Material.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace mt {

/// What a camera draws over. `Picture` keeps what the cameras before it drew.
enum class Backdrop { Sky, Color, Picture };

/// Draws the world as seen along its node's forward axis.
class Camera : public Component {
public:
    Camera();
    void Declare(Fields& fields) override;

    /// The live camera tagged "MainCamera", or else the first live one that draws to the screen.
    static Ref<Camera> Main();
    /// The live cameras, in drawing order.
    static std::vector<Ref<Camera>> All();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(PictureSize()); }
    Mat4 ProjectionMatrix(IVec2 size) const;
    /// For a picture of this size, at the present quality.
    View GetView(IVec2 size) const;

    /// x and y in pixels from the bottom left; z is the distance ahead, negative behind the camera.
    Vec3 WorldToScreen(Vec3 point) const;
    /// The same with x and y in 0..1 across the picture.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const;
    /// From the near plane through this pixel.
    Ray ScreenRay(Vec2 pixel) const;

    /// From bottom to top, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    /// Half the height that an orthographic camera shows.
    float orthographicSize = 5;
    LayerMask layers;
    /// Lower orders draw first.
    int order = 0;
    Backdrop backdrop = Backdrop::Sky;
    Color backdropColor = Color::Black;
    /// The distances between which things get shadows, for a camera that looks on from afar. Unset, they reach from the
    /// camera as far as the quality allows.
    std::optional<Vec2> shadowRange;

    /// Drawn into instead of the screen. Only its copy on the graphics card changes.
    TexturePtr target;
    /// The finished picture is copied through this material, whose shader finds it in "uPicture".
    MaterialPtr effect;
    /// Stands in for every opaque material, and blended ones are left out.
    MaterialPtr replacement;
    /// Gives blended shaders and the effect the depth of the opaque things, in "uDepth".
    bool keepsDepth = false;

private:
    IVec2 PictureSize() const;
    /// Half the width and height of what shows at this distance.
    Vec2 ExtentAt(float distance, IVec2 size) const;
};

} // namespace mt
