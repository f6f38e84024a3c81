#pragma once

#include "actors/IIslandObject.h"
#include "actors/weapons/IDamageable.h"
#include "engine/scene/Scene.h"

namespace mt {

/// A resource node: it gives experience for each hit and its drop for the last, and is then remembered as gone. Whether
/// it has grown back is decided only when the island is entered.
class InteractableIslandObject : public Component, public IIslandObject, public IExtractable {
public:
    /// Raised when a node leaves the island, for whatever charts the island from what stands on it.
    static inline Global<Signal<>> OnGone;

    void SetState(const IslandObjectConfig& config, const std::shared_ptr<IslandObject>& record) override;
    /// Does nothing once the node is finished.
    void Extract() override;

    /// Whether the pockets have room for what it usually gives.
    bool CanDropBePickuped() const;
    /// The tool's wear for each hit.
    int GetDurabilityCost() const { return _durabilityCost; }
    int GetRemainingChopCount() const { return _chopCount; }
    /// Of its design record.
    const std::string& GetId() const { return _id; }

private:
    void OnDisable() override;

    bool CanRenewByTime(const IslandObjectConfig& config) const;
    void Register(bool isAlive);
    void Finish();

    std::string _id;
    int _index = 0;
    int32_t _objectHash = 0;
    int _chopCount = 4;
    int _expCount = 0;
    int _durabilityCost = 1;
    bool _isRenewable = false;
};

} // namespace mt
