#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"

namespace mt {

class MiniMapReceiver;

/// The round map of what is near the camera, with the way ahead up. Its children are the markers.
class MiniMapMain : public Widget {
public:
    static inline Global<Ref<MiniMapMain>> Instance;

    void Declare(Fields& fields) override;

private:
    friend class MiniMapReceiver;

    void OnCreate() override { *Instance = this; }
    void OnEnable() override { Start(MarkCamera()); }
    void OnLateFrame() override;
    Routine MarkCamera();

    /// Canvas units to a metre.
    float _scale = 5;
    /// Fades the markers out toward the rim.
    MaterialPtr _materialForMiniMapUnit;
    /// The range in metres, squared.
    float _sqrRadiusToShow = 0;
    Ref<MiniMapReceiver> _originUnit;
    std::vector<Ref<MiniMapReceiver>> _units;
};

} // namespace mt
