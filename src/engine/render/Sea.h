#pragma once

#include "engine/base/Worker.h"
#include "engine/render/Drawable.h"
#include "engine/render/ShoreChart.h"

namespace mt {

/// Water out to the horizon, level with its node. It finds its own depth and shore line from the mesh renderers that
/// have `shapesShore` set, again whenever those change.
class Sea : public Drawable {
public:
    Sea() : Drawable("Materials/Sea") {}
    /// In a program that draws every frame, the first chart is begun on a thread of its own with the frame's steps,
    /// and the drawing takes it while the shore is as it was. Otherwise it is made when it is first drawn.
    static void ChartAhead(bool ahead);
    void Submit(DrawQueue& queue) override;

protected:
    void OnFrame() override;

private:
    uint64_t ShoreState() const;
    /// Each mesh that they point to is put in `held`, for whatever makes a chart of them later.
    std::vector<ShoreChart::Ground> Grounds(std::vector<MeshPtr>& held) const;
    void ChartShore();

    TexturePtr _shore;
    Vec4 _shoreArea;
    uint64_t _charted = 0;
    /// The first chart, begun with the frame's steps and taken by its drawing if the shore is still as it was.
    std::unique_ptr<Worker<ShoreChart>> _charting;
    uint64_t _chartingState = 0;
    /// The shared material, with this sea's own maps.
    MaterialPtr _drawn;
};

} // namespace mt
