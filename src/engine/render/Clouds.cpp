#include "engine/render/Clouds.h"

#include "engine/base/Random.h"

namespace mt {
namespace {

constexpr int ShapeCount = 3;
constexpr int CloudCount = 26;
constexpr double DegreesPerSecond = 0.12;

/// A faceted ball, cut off flat where it would dip below y = 0.
void AddPuff(Mesh& mesh, Vec3 center, float radius, Random& random) {
    constexpr int sides = 8, rings = 4;
    const float twist = random.Range(0.0f, 360.0f);
    std::array<std::array<Vec3, sides>, rings> points;
    for (int ring = 0; ring < rings; ++ring) {
        for (int side = 0; side < sides; ++side) {
            const Vec3 out =
                Euler(-58 + 33 * float(ring), twist + 360 * (float(side) + float(ring) / 2) / sides, 0) * Axis::Forward;
            Vec3& point = points[ring][side] = center + out * radius * random.Range(0.95f, 1.05f);
            point.y = ring == rings - 1 ? 0 : std::max(point.y, 0.0f);
        }
    }
    for (int side = 0; side < sides; ++side) {
        const int next = (side + 1) % sides;
        mesh.AddFace({center + Axis::Up * radius, points[0][side], points[0][next]});
        for (int ring = 0; ring + 1 < rings; ++ring) {
            mesh.AddFace({points[ring][side], points[ring + 1][side], points[ring][next]});
            mesh.AddFace({points[ring][next], points[ring + 1][side], points[ring + 1][next]});
        }
        mesh.AddFace({Flat(center), points[rings - 1][next], points[rings - 1][side]});
    }
}

/// From x = -1 to 1, tallest off the middle.
Mesh MakeCloud(int puffs, Random& random) {
    Mesh mesh;
    const float peak = random.Range(-0.3f, 0.3f);
    for (int i = 0; i < puffs; ++i) {
        const float x = -0.75f + 1.5f * float(i) / float(puffs - 1);
        const float radius = Lerp(0.46f, 0.2f, std::abs(x - peak)) * random.Range(0.82f, 1.12f);
        AddPuff(mesh, {x, radius * random.Range(0.25f, 0.5f), (i % 2 ? 0.1f : -0.1f)}, radius, random);
    }
    return mesh;
}

/// Only the faces that some eye sees from the front: the others would only be culled, frame after frame.
Mesh FacingAnyOf(const Mesh& mesh, std::span<const Vec3> eyes) {
    Mesh kept;
    const std::vector<Vertex>& vertices = mesh.Vertices();
    const std::vector<uint32_t>& indices = mesh.Indices();
    for (size_t i = 0; i < indices.size(); i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        const Vec3 normal = FaceNormal(a.position, b.position, c.position);
        if (std::ranges::none_of(eyes, [&](Vec3 eye) { return glm::dot(normal, eye - a.position) > 0; })) continue;
        kept.AddTriangle(kept.AddVertex(a), kept.AddVertex(b), kept.AddVertex(c));
    }
    return kept;
}

} // namespace

Clouds::Clouds() {
    Random random(11);
    std::vector<Mesh> shapes;
    shapes.reserve(ShapeCount);
    for (int i = 0; i < ShapeCount; ++i) shapes.push_back(MakeCloud(5 + i, random));
    for (int i = 0; i < CloudCount; ++i) {
        // Every other cloud sits far off on the horizon.
        const float height = i % 2 ? random.Range(0.012f, 0.09f) : random.Range(0.15f, 0.5f);
        const float size = (0.07f + 0.2f * height) * random.Range(0.8f, 1.35f);
        _clouds.push_back({i % ShapeCount, 360 * (float(i) + random.Value()) / CloudCount, height,
                           size * Vec3(random.Range(1.0f, 1.35f), random.Range(0.75f, 1.0f), 0.8f)});
    }
    // A cloud drifts round the eye, always turned the same way towards it, so each sees the same side of its shape.
    for (int shape = 0; shape < ShapeCount; ++shape) {
        std::vector<Vec3> eyes;
        for (const Cloud& cloud : _clouds)
            if (cloud.shape == shape) eyes.push_back(TransformPoint(glm::inverse(Placement(cloud, 0)), Vec3(0)));
        _shapes.push_back(std::make_shared<Mesh>(FacingAnyOf(shapes[shape], eyes)));
    }
}

Mat4 Clouds::Placement(const Cloud& cloud, float drift) {
    const Quat heading = Euler(0, cloud.heading + drift, 0);
    // Tipped towards the eye, or the high ones would show little but their flat undersides.
    return Compose(heading * Vec3(0, cloud.height, 1), heading * Euler(-35 * cloud.height, 0, 0), cloud.scale);
}

std::vector<Clouds::Bank> Clouds::Seen(const Frustum& frustum, double time) const {
    std::vector<Bank> banks;
    for (const MeshPtr& shape : _shapes) banks.push_back({shape});
    for (const Cloud& cloud : _clouds) {
        const auto drift = float(std::fmod(time * DegreesPerSecond * (0.5 + 2 * cloud.height), 360));
        const Vec3 position = Euler(0, cloud.heading + drift, 0) * Vec3(0, cloud.height, 1);
        if (!frustum.Touches({position, cloud.scale.x * 1.1f})) continue;
        const Mat4 rows = glm::transpose(Placement(cloud, drift));
        banks[cloud.shape].instances.push_back({{rows[0], rows[1], rows[2]}, Vec4(1)});
    }
    std::erase_if(banks, [](const Bank& bank) { return bank.instances.empty(); });
    return banks;
}

} // namespace mt
