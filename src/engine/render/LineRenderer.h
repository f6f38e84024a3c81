#pragma once

#include "engine/render/Drawable.h"

namespace mt {

/// A ribbon through points in the world. Its texture runs along it from the first point.
class LineRenderer : public Drawable {
public:
    enum class Facing { Camera, Up };

    LineRenderer() : Drawable("Materials/Unlit") {}
    void Declare(Fields& fields) override;
    void Submit(DrawQueue& queue) override;

    std::vector<Vec3> points;
    float width = 0.1f;
    Color color;
    Facing facing = Facing::Camera;
    /// The length of line over which the texture repeats; 0 stretches it over the whole.
    float textureLength = 0;

private:
    MeshPtr _ribbon;
};

} // namespace mt
