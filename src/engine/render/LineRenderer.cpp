/*
 * Builds the ribbon anew at each submit, with two vertices for each distinct point and two
 * triangles for each leg. Visibility is tested only afterwards, against the bounds of the finished
 * ribbon. `_ribbon` keeps the mesh alive, since the queue's item merely refers to it.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/DrawQueue.h"

namespace mt {

void LineRenderer::Declare(Fields& fields) {
    Drawable::Declare(fields);
    fields.Optional(MT_FIELD(points));
    fields.Optional(MT_FIELD(width));
    fields.Optional(MT_FIELD(color));
    fields.Optional(MT_FIELD(facing));
    fields.Optional(MT_FIELD(textureLength));
}

void LineRenderer::Submit(DrawQueue& queue) {
    // A repeated point has no direction.
    std::vector<Vec3> path = points;
    path.erase(std::unique(path.begin(), path.end(), [](Vec3 a, Vec3 b) { return glm::distance(a, b) < 1e-4f; }),
               path.end());
    // With two distinct points the total length is above zero, which the division by
    // `along.back()` relies on.
    if (path.size() < 2) return;
    std::vector<float> along{0};
    for (size_t i = 1; i < path.size(); ++i) along.push_back(along.back() + glm::distance(path[i - 1], path[i]));

    Mesh ribbon;
    for (uint32_t i = 0; i < path.size(); ++i) {
        const Vec3 in = Normalized(i > 0 ? path[i] - path[i - 1] : path[1] - path[0]);
        const Vec3 out = i + 1 < path.size() ? Normalized(path[i + 1] - path[i]) : in;
        const Vec3 heading = Normalized(in + out);
        const Vec3 normal = facing == Facing::Up ? Axis::Up : Normalized(queue.GetView().pose.position - path[i]);
        // Wider across a bend, so that both legs keep their width; but no spike at a hairpin.
        const Vec3 side = Normalized(glm::cross(normal, heading)) * (width / 2 / std::max(glm::dot(heading, in), 0.5f));
        const float u = along[i] / (textureLength > 0 ? textureLength : along.back());
        ribbon.AddVertex({path[i] - side, normal, color, {u, 0}});
        ribbon.AddVertex({path[i] + side, normal, color, {u, 1}});
        if (i == 0) continue;
        // For i = 1 these are 0, 2, 3 and 0, 3, 1, joining the previous point's pair to this
        // one's.
        ribbon.AddTriangle(2 * i - 2, 2 * i, 2 * i + 1);
        ribbon.AddTriangle(2 * i - 2, 2 * i + 1, 2 * i - 1);
    }

    const Sphere sphere = Sphere::Around(ribbon.GetBounds());
    if (!queue.Shows(sphere)) return;
    _ribbon = std::make_shared<Mesh>(std::move(ribbon));
    queue.Add({_ribbon, *SharedMaterial(), Mat4(1), queue.GetView().ApparentDistance(sphere)});
}

} // namespace mt
