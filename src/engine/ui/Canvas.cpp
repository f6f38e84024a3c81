#include "engine/ui/Canvas.h"

#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Pointers.h"

namespace mt {
namespace {

using Visit = std::function<void(Graphic&, const Painting&)>;

void Walk(const Node& node, Painting painting, const Visit& visit, bool isTop) {
    if (!node.IsActive() || (!isTop && node.Get<Canvas>())) return;
    const Ref<Graphic> graphic = node.Get<Graphic>();
    if (const Ref<Rect> rect = graphic ? Ref(graphic->GetRect()) : node.Get<Rect>()) {
        painting.place = isTop ? rect->Place() : rect->PlaceIn(painting.place);
        painting.tint =
            painting.tint * Color{rect->brightness, rect->brightness, rect->brightness, Clamp01(rect->alpha)};
        if (graphic && graphic->IsLive()) visit(*graphic, painting);
        if (rect->clips) {
            const ScreenBox box = painting.place.Box();
            const ScreenBox outer = painting.clip.value_or(box);
            painting.clip = {glm::max(box.min, outer.min), glm::min(box.max, outer.max)};
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) Walk(node.Child(i), painting, visit, false);
}

class Canvases : public Tracked {
public:
    Canvases() {
        Graphics::Overlay().Add(this, &Canvases::Draw);
        Pointers::Wake();
    }

    std::vector<Ref<Canvas>> live;

private:
    void Draw(DrawList& list) {
        Atlas::Shared().Trim();
        Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
            const bool inSight = !painting.clip || painting.clip->Overlaps(painting.place.Box());
            // Below half a step of the screen's eight bits, a graphic shows nothing, as a fade nears its end.
            const bool seen = painting.tint.a * graphic.color.a >= 1.0f / 512;
            if (graphic.drawn && inSight && seen) graphic.Draw(list, painting);
        });
    }
};

Global<Canvases> canvases;

} // namespace

float Canvas::ScaleFactor() {
    const Vec2 scale = Vec2(Screen::Size()) / ReferenceSize;
    return std::min(scale.x, scale.y);
}

Vec2 Canvas::FromScreenCenter(Vec2 screenPoint) { return (screenPoint - Vec2(Screen::Size()) / 2.0f) / ScaleFactor(); }

Placement Canvas::ScreenPlace() {
    const float scale = ScaleFactor();
    return {.right = {scale, 0}, .up = {0, scale}, .size = Vec2(Screen::Size()) / scale};
}

void Canvas::ForEachGraphic(const Visit& visit) {
    std::vector<Ref<Canvas>> ordered = canvases->live;
    std::ranges::stable_sort(ordered, {}, [](const Ref<Canvas>& canvas) { return canvas->order; });
    for (const Ref<Canvas>& canvas : ordered) Walk(canvas->Owner(), {}, visit, true);
}

void Canvas::OnEnable() {
    GetRect();
    canvases->live.emplace_back(this);
}

void Canvas::OnDisable() { std::erase(canvases->live, this); }

} // namespace mt
