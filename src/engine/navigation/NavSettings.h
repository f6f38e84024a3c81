#pragma once

#include "engine/base/Fields.h"

namespace mt {

/// What counts as walkable, and how finely it is measured.
struct NavSettings {
    float cellSize = 0.3f;
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float stepHeight = 0.5f;
    float slopeLimit = 45;
    float minHeight = -Infinity;
    float maxHeight = Infinity;
    /// Smaller patches that lead nowhere, like the top or the inside of a rock, are left out. In square metres.
    float minArea = 50;

    void Declare(Fields& fields) {
        fields.Optional(MT_FIELD(cellSize));
        fields.Optional(MT_FIELD(agentRadius));
        fields.Optional(MT_FIELD(agentHeight));
        fields.Optional(MT_FIELD(stepHeight));
        fields.Optional(MT_FIELD(slopeLimit));
        fields.Optional(MT_FIELD(minHeight));
        fields.Optional(MT_FIELD(maxHeight));
        fields.Optional(MT_FIELD(minArea));
        fields.Check(cellSize >= 0.05f, "cellSize", "must be at least 0.05");
        fields.Check(agentRadius >= 0, "agentRadius", "must not be negative");
        fields.Check(minHeight < maxHeight, "maxHeight", "must be above minHeight");
    }
};

} // namespace mt
