#pragma once

#include "engine/render/Drawable.h"

namespace mt {

/// Water out to the horizon, level with its node. It finds its own depth and shore line from the mesh renderers that
/// have `shapesShore` set, again whenever those change.
class Sea : public Drawable {
public:
    Sea() : Drawable("Materials/Sea") {}
    void Submit(DrawQueue& queue) override;

private:
    void ChartShore();

    TexturePtr _shore;
    Vec4 _shoreArea;
    uint64_t _charted = 0;
    /// The shared material, with this sea's own maps.
    MaterialPtr _drawn;
};

} // namespace mt
