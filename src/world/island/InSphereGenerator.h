#pragma once

#include "engine/render/Gizmos.h"
#include "engine/scene/Scene.h"
#include "rules/design/IslandMap.h"

namespace mt {

/// What a marker places, and whether it comes back.
class IslandObjectsConfig : public Component {
public:
    void Declare(Fields& fields) override;

    /// From the id of a spawnable record to the id of its drop. Only the first counts.
    OrderedMap<std::string, std::string> Objects;
    bool IsRenewable = false;
    int64_t TimeToRenew = 100'000;
};

/// Marks one entry of an island's map in the scene, for things that the scene itself must point at. `marrowtide-maps`
/// collects the markers; in play they do nothing but show a developer where they are.
class InSphereGenerator : public GizmoSource {
public:
    void Declare(Fields& fields) override;

    void SetData(const IslandObjectConfig& objectData);
    IslandObjectConfig GetData() const;
    /// The colour that stands for a spawnable record on a chart.
    static Color GizmoColorFromID(std::string_view id);

    void DrawGizmos(Gizmos& gizmos) override;

    /// The entry's `ObjectID`.
    int IndexOfSphere = -1;

private:
    Color _gizmoColor{0, 1, 0, 1};
};

} // namespace mt
