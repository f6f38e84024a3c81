#pragma once

#include "core/logic/ModuleBase.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Signal.h"
#include "rules/design/SharedVector3.h"

namespace mt {

/// What is remembered of one thing on an island. The thing in the scene shares it, and keeps it when the island is
/// wiped.
struct IslandObject {
    static constexpr bool NeverNull = true;
    static constexpr int NoStorage = -1;

    static std::shared_ptr<IslandObject> CreateById(int id, int32_t hash);

    /// Its key in the island's map.
    int32_t Id = 0;
    bool IsAlive = false;
    int32_t InventoryId = 0;
    /// Where a creature fell.
    std::optional<SharedVector3> DieCoords;
    /// A chest has been opened.
    bool AlreadyInteracted = false;
    /// Of its entry in the map, when it was registered.
    int32_t Hash = 0;

    auto Serialized() { return std::tie(Id, IsAlive, InventoryId, DieCoords, AlreadyInteracted, Hash); }
};

using SharedIslandObject = std::shared_ptr<IslandObject>;

struct IslandState {
    static std::shared_ptr<IslandState> CreateByHash(int32_t hash) {
        return std::make_shared<IslandState>(IslandState{.Hash = hash});
    }

    /// Of the map, when the island was registered.
    int32_t Hash = 0;
    OrderedMap<int32_t, SharedIslandObject> Objects;
    /// When each was used up.
    OrderedMap<int32_t, int64_t> RenewableObjectsTimestamps;

    auto Serialized() { return std::tie(Hash, Objects, RenewableObjectsTimestamps); }
};

struct PlayerDieInfo {
    /// The scene.
    std::string IslandName;
    SharedVector3 DieCoords;
    /// The corpse's storage; 0 until there is one.
    int32_t InventoryId = 0;
    int64_t TimeStamp = 0;
    /// The player has not chosen how to come back yet.
    bool NotFinished = false;

    auto Serialized() { return std::tie(IslandName, DieCoords, InventoryId, TimeStamp, NotFinished); }
};

struct IslandObjectState {
    /// By scene; null once wiped.
    OrderedMap<std::string, std::shared_ptr<IslandState>> Info;
    /// When the player last left each island, or died there.
    OrderedMap<std::string, int64_t> TimeStamps;
    std::optional<std::string> CurrentIsland;
    std::optional<PlayerDieInfo> DieInfo;
    bool FirstIslandExited = false;

    auto Serialized() { return std::tie(Info, TimeStamps, CurrentIsland, DieInfo, FirstIslandExited); }
};

/// What the player has done to the islands, by scene name, and the player's last death. Memory is short: a save wipes
/// all islands but home, the raft's, the timed ones and one with a fresh corpse, so that they grow back.
class IslandObjectsModule : public ModuleBase<IslandObjectState> {
public:
    /// How long a corpse lasts away from home, in milliseconds.
    static constexpr int64_t IslandResetTime = 600'000;

    using ModuleBase::ModuleBase;

    void EnterIsland(std::string_view scene);
    void ExitIsland(std::string_view scene);
    bool IsFirstIslandExitted() const { return State.FirstIslandExited; }

    /// These two give null when nothing is remembered.
    std::shared_ptr<IslandState> GetIslandInfo(std::string_view scene) const;
    SharedIslandObject GetIslandObjectInfo(std::string_view scene, int index) const;
    void RegisterIslandState(std::string_view scene, int32_t mapHash);
    void RegisterObjectInfo(std::string_view scene, int index, SharedIslandObject object, int32_t mapHash);
    /// Does nothing for an island that has been wiped.
    void UpdateObjectInfo(std::string_view scene, int index, SharedIslandObject object, bool renewable);
    /// Wipes the island with its storages and corpse. Never home; a timed island or a fresh corpse's only by force.
    void RemoveIslandInfo(std::string_view scene, bool force);
    /// Wipes the objects of any island.
    void RemoveIslandObjectsInfo(std::string_view scene);
    /// Whether a remembered object's entry in the map has changed.
    bool HasAnyIslandObjectHashChanged(std::string_view scene) const;

    const std::optional<PlayerDieInfo>& GetDieInfo() const { return State.DieInfo; }
    /// Any earlier corpse is lost. The belongings stay with the player until one of the next two.
    /// Does nothing while the player is on no island.
    void RegisterDeath(SharedVector3 position);
    /// Leaves all belongings in a corpse, and sends the raft home.
    void RessurectForFree();
    /// Keeps everything, for a black mark.
    bool RessurectByBlackLabel();
    int GetSecondsForCorpAlive() const;
    /// Removes a corpse whose time is over.
    void CheckCorp();
    void SetDieInfoNull() { State.DieInfo.reset(); }

    /// Raised before a new death replaces the last.
    Signal<> OnDeathRegistration;

private:
    void AfterSetState() override;
    void BeforeSerialize() override;
    void DropCorpse();
};

} // namespace mt
