#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

/// The templates of the structure pieces.
enum class BuildPathBad : uint8_t {
    ColumnWoodNew,
    DoorWoodNew,
    FoundWoodNew,
    HalfWallWoodNew,
    StairWoodNew,
    WallWoodNew,
    WindowWoodNew,
};

/// One piece of the base. Its pose is relative to the piece that it stands on, or else to the building site.
struct BuildContainer {
    float LocalPositionX = 0;
    float LocalPositionY = 0;
    float LocalPositionZ = 0;
    float Stability = 0;
    BuildPathBad BuildPath{};
    /// From 1, in the order of the list.
    int32_t BuildID = 0;
    /// 0 on the ground.
    int32_t BuildParentID = 0;
    float LocalRotationX = 0;
    float LocalRotationY = 0;
    float LocalRotationZ = 0;
    int32_t Level = 0;

    auto Serialized() {
        return std::tie(LocalPositionX, LocalPositionY, LocalPositionZ, Stability, BuildPath, BuildID, BuildParentID,
                        LocalRotationX, LocalRotationY, LocalRotationZ, Level);
    }
};

struct BuildContainers {
    std::vector<BuildContainer> Containers;

    auto Serialized() { return std::tie(Containers); }
};

/// Keeps the base's structure for the building code, which always writes the whole list.
class BuildModule : public ModuleBase<BuildContainers> {
public:
    using ModuleBase::ModuleBase;

    const std::vector<BuildContainer>& GetContainers() const { return State.Containers; }
    void SetContainers(std::vector<BuildContainer> containers) { State.Containers = std::move(containers); }
    /// As pieces are numbered through, this tells whether there are at least so many.
    bool HasPiece(int buildId) const;
    /// Back to the house that a new game starts with.
    void Reset();

private:
    void MakeDefaultStateProtected() override { Reset(); }
};

} // namespace mt
