#pragma once

#include "engine/ui/Graphic.h"

namespace mt {

/// The top of a piece of interface. A canvas of higher order lies over one of lower order; on one canvas, later nodes
/// lie over earlier ones. A canvas inside another keeps its place, but is neither clipped nor covered by that one.
class Canvas : public Widget {
public:
    /// Every window has room for this many units, and for more along one axis.
    static constexpr Vec2 ReferenceSize{1920, 1080};

    int order = 0;

    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(order)); }

    /// Pixels to a canvas unit.
    static float ScaleFactor();
    static float ScaleFactor(IVec2 screenSize);
    static Placement ScreenPlace();
    /// A pixel in canvas units from the middle of the screen: how the interface's shaders take a place.
    static Vec2 FromScreenCenter(Vec2 screenPoint);

    /// Visits the enabled graphics of all canvases from the bottom up.
    static void ForEachGraphic(const std::function<void(Graphic&, const Painting&)>& visit);
    /// Gathers the graphics anew under each canvas whose tree has changed, so that a drawing knows what has come.
    static void GatherChanges();

private:
    struct Contents;

    void OnEnable() override;
    void OnDisable() override;
    /// Rebuilt only when the tree below has changed. Shared, so that a walk keeps its list while a visit changes the
    /// tree.
    std::shared_ptr<const Contents> Current();

    std::shared_ptr<const Contents> _contents;
    uint64_t _version = 0;
};

} // namespace mt
