#pragma once

#include "engine/render/DrawQueue.h"

namespace mt {

/// Heaped clouds that drift round the sky, at about a distance of 1 from an eye at the origin.
class Clouds {
public:
    /// The clouds of one shape.
    struct Bank {
        MeshPtr mesh;
        std::vector<Instance> instances;
    };

    Clouds();
    std::vector<Bank> Seen(const Frustum& frustum, double time) const;

private:
    struct Cloud {
        int shape;
        float heading;
        float height;
        Vec3 scale;
    };

    static Mat4 Placement(const Cloud& cloud, float drift);

    std::vector<MeshPtr> _shapes;
    std::vector<Cloud> _clouds;
};

} // namespace mt
