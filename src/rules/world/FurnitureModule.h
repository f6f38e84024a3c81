#pragma once

#include "core/logic/ModuleBase.h"
#include "rules/design/SharedVector3.h"

namespace mt {

/// Each member is the id of a furniture item, and the name of its template.
enum class FurnIDEnum : uint8_t {
    furniture_box_copper = 0,
    furniture_box_iron = 1,
    furniture_box_wood = 2,
    furniture_campfire = 3,
    furniture_garden = 4,
    furniture_rain_catcher = 5,
    furniture_sawmill = 6,
    furniture_smelter = 7,
    furniture_stonecutter = 8,
    furniture_tanning_rack = 9,
    decor_plant_ficus = 10,
    decor_plant_palm = 11,
    decor_plant_flowerbed = 12,
    decor_table_wood = 13,
    decor_chair_wood = 14,
    decor_bed_wood = 15,
    decor_stake_cow = 16,
    decor_stake_tricorne_blue = 17,
    decor_barrel = 18,
    decor_statue_pig_wood = 19,
    noUse = 20,
};

struct FurnitureContainer {
    /// In the world, whatever the name says; so is the rotation.
    SharedVector3 LocalPosition;
    FurnIDEnum ID{};
    SharedVector3 LocalRotation;
    /// A chest's storage, or a workshop's fabrique; 0 for a decoration.
    int32_t IntID = 0;

    auto Serialized() { return std::tie(LocalPosition, ID, LocalRotation, IntID); }
};

struct FurnitureContainers {
    std::vector<FurnitureContainer> Containers;

    auto Serialized() { return std::tie(Containers); }
};

/// Keeps the base's furniture for the building code, which always writes the whole list.
class FurnitureModule : public ModuleBase<FurnitureContainers> {
public:
    using ModuleBase::ModuleBase;

    const std::vector<FurnitureContainer>& GetContainers() const { return State.Containers; }
    void SetContainers(std::vector<FurnitureContainer> containers) { State.Containers = std::move(containers); }
    int GetContainersCount(FurnIDEnum id) const;
    /// Back to what a new game starts with. Its workshops and chest are registered anew; the old ones stay.
    void Reset();

private:
    void MakeDefaultStateProtected() override { Reset(); }
    int MakeStarterChest();
};

} // namespace mt
