#pragma once

#include "engine/render/Gizmos.h"

namespace mt {

/// Marks a spot for the developer with a ball.
class GizmosOnObject : public GizmoSource {
public:
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(radius)); }
    void DrawGizmos(Gizmos& gizmos) override;

    float radius = 3;
};

} // namespace mt
