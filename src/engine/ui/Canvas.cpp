#include "engine/ui/Canvas.h"

#include <deque>

#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Pointers.h"

namespace mt {
namespace {

using Visit = std::function<void(Graphic&, const Painting&)>;

} // namespace

/// The nodes of a canvas in drawing order, on or off, each subtree after its top.
struct Canvas::Contents {
    struct Entry {
        Ref<Node> node;
        Ref<Rect> rect;
        Ref<Graphic> graphic;
        /// The nearest entry above with a rectangle, if any.
        int above = -1;
        /// Past the last entry of the subtree.
        int end = 0;
        /// The canvas's own, which is placed on the screen whatever lies above.
        bool isTop = false;
    };

    std::vector<Entry> entries;

    void Gather(Node& node, int above, bool isTop) {
        if (!isTop && node.Get<Canvas>()) return;
        const Ref<Graphic> graphic = node.Get<Graphic>();
        const Ref<Rect> rect = graphic ? Ref(graphic->GetRect()) : node.Get<Rect>();
        const size_t index = entries.size();
        entries.push_back({node, rect, graphic, above, 0, isTop});
        if (rect) above = static_cast<int>(index);
        for (int i = 0; i < node.ChildCount(); ++i) Gather(node.Child(i), above, false);
        entries[index].end = static_cast<int>(entries.size());
    }

    /// Places each rectangle of the nodes that are on in the one above, and visits the live graphics.
    void Walk(std::vector<Painting>& paintings, const Visit& visit) const {
        paintings.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            if (!entry.node->IsActive()) {
                i = entry.end - 1;
                continue;
            }
            if (!entry.rect.Identity()) continue;
            Painting painting = entry.above < 0 ? Painting() : paintings[entry.above];
            // One that has been destroyed since leaves the painting as it is.
            if (const Ref<Rect>& rect = entry.rect) {
                painting.place = entry.isTop ? rect->Place() : rect->PlaceIn(painting.place);
                painting.tint =
                    painting.tint * Color{rect->brightness, rect->brightness, rect->brightness, Clamp01(rect->alpha)};
                if (entry.graphic && entry.graphic->IsLive()) visit(*entry.graphic, painting);
                if (rect->clips) {
                    const ScreenBox box = painting.place.Box();
                    const ScreenBox outer = painting.clip.value_or(box);
                    painting.clip = {glm::max(box.min, outer.min), glm::min(box.max, outer.max)};
                }
            }
            paintings[i] = painting;
        }
    }
};

namespace {

/// What one walk through the canvases works in, kept from walk to walk so that a frame allocates nothing. A visit may
/// start a walk of its own, which takes the next.
struct WalkSpace {
    std::vector<Ref<Canvas>> ordered;
    std::vector<Painting> paintings;
};

class Canvases : public Tracked {
public:
    Canvases() {
        Graphics::Overlay().Add(this, &Canvases::Draw);
        Pointers::Wake();
    }

    std::vector<Ref<Canvas>> live;
    /// Whether a canvas has come, or the tree below one has changed, since the last drawing.
    bool arrived = false;
    std::deque<WalkSpace> spaces;
    size_t walking = 0;

private:
    void Draw(DrawList& list) {
        Atlas::Shared().Trim();
        const auto shown = [](const Graphic& graphic, const Painting& painting) {
            const bool inSight = !painting.clip || painting.clip->Overlaps(painting.place.Box());
            // Below half a step of the screen's eight bits, a graphic shows nothing, as a fade nears its end.
            const bool seen = painting.tint.a * graphic.color.a >= 1.0f / 512;
            return graphic.drawn && inSight && seen;
        };
        // A canvas that has come, or a subtree placed under one, brings many pictures at once, such as a scene's
        // interface: they are rasterised side by side on other threads, rather than one after another on this one as
        // they are drawn.
        Canvas::GatherChanges();
        if (std::exchange(arrived, false))
            Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
                if (shown(graphic, painting)) graphic.Foresee(painting);
            });
        Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
            if (shown(graphic, painting)) graphic.Draw(list, painting);
        });
    }
};

Global<Canvases> canvases;

} // namespace

float Canvas::ScaleFactor() { return ScaleFactor(Screen::Size()); }

float Canvas::ScaleFactor(IVec2 screenSize) {
    const Vec2 scale = Vec2(screenSize) / ReferenceSize;
    return std::min(scale.x, scale.y);
}

Vec2 Canvas::FromScreenCenter(Vec2 screenPoint) { return (screenPoint - Vec2(Screen::Size()) / 2.0f) / ScaleFactor(); }

Placement Canvas::ScreenPlace() {
    const float scale = ScaleFactor();
    return {.right = {scale, 0}, .up = {0, scale}, .size = Vec2(Screen::Size()) / scale};
}

void Canvas::ForEachGraphic(const Visit& visit) {
    if (canvases->spaces.size() == canvases->walking) canvases->spaces.emplace_back();
    WalkSpace& space = canvases->spaces[canvases->walking];
    struct Depth {
        explicit Depth(size_t& walking) : walking(++walking) {}
        ~Depth() { --walking; }
        size_t& walking;
    } depth(canvases->walking);

    // Stable, as canvases of one order lie in the order they came.
    std::vector<Ref<Canvas>>& ordered = space.ordered;
    ordered.assign(canvases->live.begin(), canvases->live.end());
    for (size_t i = 1; i < ordered.size(); ++i)
        for (size_t j = i; j > 0 && ordered[j - 1]->order > ordered[j]->order; --j)
            std::swap(ordered[j - 1], ordered[j]);

    for (const Ref<Canvas>& canvas : ordered) canvas->Current()->Walk(space.paintings, visit);
}

void Canvas::GatherChanges() {
    // By number: a gathering may bring or take a canvas.
    for (size_t i = 0; i < canvases->live.size(); ++i) canvases->live[i]->Current();
}

std::shared_ptr<const Canvas::Contents> Canvas::Current() {
    if (!_contents || _version != Owner().TreeVersion()) {
        auto contents = std::make_shared<Contents>();
        contents->Gather(Owner(), -1, true);
        // New graphics may have come with the change, under a canvas that stays.
        if (_contents) canvases->arrived = true;
        _contents = std::move(contents);
        // After the gathering, which may give a graphic its rectangle.
        _version = Owner().TreeVersion();
    }
    return _contents;
}

void Canvas::OnEnable() {
    GetRect();
    canvases->live.emplace_back(this);
    canvases->arrived = true;
}

void Canvas::OnDisable() { std::erase(canvases->live, this); }

} // namespace mt
