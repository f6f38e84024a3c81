#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

/// The design data names regions by these members.
enum class Areas { Default, FirstRegion, SecondRegion };

struct RegionUpdateEvent {};

struct Region {
    std::string RegionName;
    bool IsActive = false;

    auto Serialized() { return std::tie(RegionName, IsActive); }
};

struct GlobalMapRegionModuleObj {
    std::vector<Region> AllRegions;

    auto Serialized() { return std::tie(AllRegions); }
};

/// Which regions of the world map are open.
class GlobalMapRegionModule : public ModuleBase<GlobalMapRegionModuleObj> {
public:
    using ModuleBase::ModuleBase;

    /// Adds the region unless it is known.
    void SetRegion(std::string_view name, bool active);
    void AddRegion(std::string_view name, bool active) { State.AllRegions.push_back({std::string(name), active}); }
    /// These two throw for an unknown region.
    bool IsRegionActive(std::string_view name) const;
    void ChangeRegionState(std::string_view name, bool active);
    /// Changes a known region, and announces it.
    void ActivateDeactivateRegion(std::string_view name, bool active);

private:
    void MakeDefaultStateProtected() override;
};

} // namespace mt
