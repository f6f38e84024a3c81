#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Rect.h"

namespace mt {

class MiniMapReceiver;

/// The round map of what is near the camera, with the way ahead up. Its children are the markers.
class MiniMapMain : public SceneSingleton<MiniMapMain> {
public:
    using Companion = Rect;

    void Declare(Fields& fields) override;

private:
    friend class MiniMapReceiver;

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
