#pragma once

#include "actors/IIslandObject.h"
#include "actors/creatures/Creature.h"
#include "rules/design/IslandMap.h"

namespace mt {

/// A creature of an island's map. Killed, it lies as a box of loot until that is empty, and stays dead until its time
/// to renew has passed.
class IslandMob : public Creature, public IIslandObject {
public:
    void SetState(const IslandObjectConfig& config, const std::shared_ptr<IslandObject>& record) override;

private:
    static constexpr int NoStorage = -1;

    void OnFrame() override;
    void OnKilled() override;
    bool IsDueToRenew(const IslandObject& record) const;
    void LieAsLoot();
    void Rot();
    /// `fromNow` starts the wait for its renewal, if it has one.
    void SaveAsDead(bool fromNow);

    IslandObjectConfig _config;
    int _inventoryId = NoStorage;
};

} // namespace mt
