#pragma once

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
/// collects the markers; in play they do nothing.
class InSphereGenerator : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional("IndexOfSphere", IndexOfSphere); }

    void SetData(const IslandObjectConfig& objectData);
    IslandObjectConfig GetData() const;
    /// The colour that stands for a spawnable record on a chart.
    static Color GizmoColorFromID(std::string_view id);

    /// The entry's `ObjectID`.
    int IndexOfSphere = -1;
};

} // namespace mt
