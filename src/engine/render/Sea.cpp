/*
 * Draws the sea as one flat mesh of rings that follows the camera, with a generated ripple tile
 * and a chart of the shore as textures. Each Submit compares a hash of the shore's state with that
 * of the last chart, and makes a new chart only when they differ. If charting ahead is on, OnFrame
 * starts the first chart on a worker, and Submit takes it if the state is still the same. Meshes
 * are kept alive by shared pointers for as long as a chart may be made from them.
 */
#include "engine/render/Sea.h"

#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShoreChart.h"
#include "engine/scene/Node.h"

namespace mt {
namespace {

Global<bool> chartsAhead;

/// Rings that grow apart with distance, to be centred under the camera.
Mesh MakeSurface() {
    constexpr uint32_t rings = 24, spokes = 28;
    Mesh mesh;
    for (uint32_t ring = 0; ring <= rings; ++ring) {
        // Ring 0 is a single point, ring 1 has a radius of 1.5, ring 2 of 2.205, and ring 24 of
        // about 10,600.
        const float radius = ring == 0 ? 0 : 1.5f * std::pow(1.47f, float(ring - 1));
        for (uint32_t spoke = 0; spoke < spokes; ++spoke) {
            const float angle = 2 * Pi * float(spoke) / spokes;
            mesh.AddVertex({.position = Vec3(std::sin(angle), 0, std::cos(angle)) * radius});
        }
    }
    for (uint32_t ring = 0; ring < rings; ++ring) {
        for (uint32_t spoke = 0; spoke < spokes; ++spoke) {
            // The remainder closes the ring: spoke 27 joins up with spoke 0.
            const uint32_t a = ring * spokes + spoke, b = ring * spokes + (spoke + 1) % spokes;
            mesh.AddTriangle(a, a + spokes, b + spokes);
            // In the innermost ring `a` and `b` are both at the centre, so this triangle would
            // have no area.
            if (ring > 0) mesh.AddTriangle(a, b + spokes, b);
        }
    }
    return mesh;
}

/// A tile of water. Red and green: the slope of its ripples. Blue: the distance to a net of cell walls, for foam and
/// the light on the sea bed. Alpha: the height of the ripples.
Bitmap MakeRipples() {
    constexpr int size = 256, cells = 8, waveCount = 28;
    // A fixed seed gives the same tile on each call, which matters because the texture is also
    // handed this function.
    Random random(7);
    std::array<Vec2, size> turn;
    for (int i = 0; i < size; ++i) turn[i] = {std::cos(2 * Pi * float(i) / size), std::sin(2 * Pi * float(i) / size)};

    struct Wave {
        IVec2 crests;
        int phase;
        Vec2 slope;
        float height;
    };
    std::vector<Wave> waves;
    for (int i = 0; i < waveCount; ++i) {
        const float count = 2 + 0.42f * float(i);
        const Vec2 heading = turn[i * 97 % size];
        // Rounding to whole crests makes each wave fit the tile exactly, so opposite edges meet
        // without a seam. Wave 0 has a count of 2 and heads along x, which gives crests of (2, 0).
        waves.push_back({IVec2(glm::round(heading * count)), random.Range(0, size), heading * 0.075f, 0.22f / count});
    }
    std::array<Vec2, size_t{cells} * cells> seeds;
    for (Vec2& seed : seeds) seed = random.InCircle() * 0.45f + 0.5f;

    Bitmap bitmap({size, size});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec2 slope;
            float height = 0;
            for (const Wave& wave : waves) {
                // The mask is a remainder that also works for negative sums, as `size` is a power
                // of two: -3 becomes 253.
                const Vec2 phase = turn[(wave.crests.x * x + wave.crests.y * y + wave.phase) & (size - 1)];
                // The slope takes the cosine and the height the sine, since the one is the
                // derivative of the other.
                slope += wave.slope * phase.x;
                height += wave.height * phase.y;
            }
            // Adding `cells` keeps the coordinates positive, so that the remainders below give
            // valid indices even for neighbours beyond the left or top edge. The slope bends the
            // cell walls with the waves.
            const Vec2 point = Vec2(x, y) * (float(cells) / size) + slope * 0.3f + float(cells);
            float nearest = Infinity, second = Infinity;
            for (int neighbour = 0; neighbour < 9; ++neighbour) {
                const IVec2 cell = IVec2(point) + IVec2(neighbour % 3 - 1, neighbour / 3 - 1);
                const float squared =
                    SquaredLength(Vec2(cell) + seeds[cell.y % cells * cells + cell.x % cells] - point);
                // Must come before `nearest` changes. With 4 and 9 so far, a new 1 makes the
                // second min(9, max(4, 1)) = 4, and then the nearest 1.
                second = std::min(second, std::max(nearest, squared));
                nearest = std::min(nearest, squared);
            }
            bitmap.At(x, y) =
                Pixel::From({slope.x + 0.5f, slope.y + 0.5f, std::sqrt(second) - std::sqrt(nearest), height + 0.5f});
        }
    }
    return bitmap;
}

Global<MeshPtr> Surface{[]() -> MeshPtr { return std::make_shared<Mesh>(MakeSurface()); }};
Global<TexturePtr> Ripples{[]() -> TexturePtr {
    return std::make_shared<Texture>(MakeRipples(), MakeRipples,
                                     TextureOptions{.repeat = true, .mipmaps = true, .texels = Texels::Data});
}};

} // namespace

void Sea::Submit(DrawQueue& queue) {
    ChartShore();
    // A copy, so that this sea's textures do not end up in the shared material; the member keeps
    // it alive after this call.
    _drawn = SharedMaterial()->Copy();
    _drawn->SetTexture("_ripples", *Ripples);
    _drawn->SetTexture("_shore", _shore);
    _drawn->SetVector("_shoreArea", _shoreArea);
    const Vec3 eye = queue.GetView().pose.position;
    // Follows the eye sideways but not in height, so the camera stays at the centre of the rings.
    queue.Add({*Surface, *_drawn, glm::translate(Mat4(1), {eye.x, Owner().Position().y, eye.z})}, Pass::Water);
}

void Sea::ChartAhead(bool ahead) { *chartsAhead = ahead; }

void Sea::OnFrame() {
    // `_charted` is 0 until the first chart is made, so only that one is begun here.
    if (!*chartsAhead || _charted != 0 || _charting) return;
    _chartingState = ShoreState();
    // The grounds hold bare mesh pointers; `held` travels with them, so that the meshes outlast
    // the work on the other thread.
    std::vector<MeshPtr> held;
    std::vector<ShoreChart::Ground> grounds = Grounds(held);
    // As urgent as the main thread's work: the first picture of the sea waits for it.
    _charting = std::make_unique<Worker<ShoreChart>>(
        [grounds = std::move(grounds), held = std::move(held), level = Owner().Position().y](std::stop_token) {
            return ShoreChart::Of(grounds, level);
        },
        WorkerPriority::Main);
}

uint64_t Sea::ShoreState() const {
    const float level = Owner().Position().y;
    uint64_t state = 1 + std::hash<float>()(level);
    MeshRenderer::ForEachShoreShaper([&](const MeshRenderer& renderer) {
        if (!renderer.GetMesh()) return;
        const Vec3 place = renderer.Owner().Position();
        // Feeds the state so far into the next, so order counts as well. A place of (2, 0, 1)
        // enters as 2 + 0 + 7 = 9.
        state = Random(state ^ renderer.GetMesh()->Revision()).Next() + std::hash<float>()(glm::dot(place, {1, 3, 7}));
    });
    return state;
}

std::vector<ShoreChart::Ground> Sea::Grounds(std::vector<MeshPtr>& held) const {
    std::vector<ShoreChart::Ground> grounds;
    MeshRenderer::ForEachShoreShaper([&](const MeshRenderer& renderer) {
        if (!renderer.GetMesh()) return;
        held.push_back(renderer.GetMesh());
        for (const Mat4& matrix : renderer.WorldMatrices()) grounds.push_back({renderer.GetMesh().get(), matrix});
    });
    return grounds;
}

void Sea::ChartShore() {
    const uint64_t state = ShoreState();
    // Taken out of the member even if nothing has changed, so that a chart begun ahead is used now
    // or dropped.
    const auto charting = std::move(_charting);
    if (std::exchange(_charted, state) == state) return;
    std::vector<MeshPtr> held;
    std::vector<ShoreChart::Ground> grounds = Grounds(held);
    const float level = Owner().Position().y;
    // A chart begun for another state is not used; a new one is then made on this thread.
    ShoreChart chart = charting && _chartingState == state ? charting->Take() : ShoreChart::Of(grounds, level);
    // Corner and inverse size lead from a place to the chart: with a corner at -50 and a size of
    // 200, place 0 is at 50 / 200 = 0.25.
    _shoreArea = {chart.corner, 1.0f / chart.size};
    // The chart can be drawn again from the grounds that it was drawn from, which it holds while it lasts, so that it
    // need not stay in main memory once it is on the graphics card.
    _shore = std::make_shared<Texture>(
        std::move(chart.bitmap),
        [grounds = std::move(grounds), held = std::move(held), level] { return ShoreChart::Of(grounds, level).bitmap; },
        TextureOptions{.texels = Texels::FinePairs});
}

} // namespace mt
