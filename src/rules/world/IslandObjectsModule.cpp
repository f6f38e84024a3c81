/*
 * Remembers, by scene, what became of the things on each island, along with the player's last
 * death, and wipes both when their time comes. Entering an island and saving wipe through
 * RemoveIslandInfo, which also releases the storages that the objects hold. A death takes two
 * steps: RegisterDeath records it with NotFinished set, then either RessurectForFree moves the
 * belongings into a corpse or RessurectByBlackLabel clears the record. Storage ids are held here
 * but owned by StoragesModule, so they must be unregistered before the record that holds them
 * goes.
 */
#include "rules/world/IslandObjectsModule.h"

#include "engine/base/Log.h"
#include "rules/Timers.h"
#include "rules/design/IslandMap.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/RaftTravelModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"

namespace mt {

SharedIslandObject IslandObject::CreateById(int id, int32_t hash) {
    // InventoryId is set to NoStorage because the field's own default is 0.
    return std::make_shared<IslandObject>(
        IslandObject{.Id = id, .IsAlive = true, .InventoryId = NoStorage, .Hash = hash});
}

void IslandObjectsModule::AfterSetState() {
    State.CurrentIsland.reset();
    // Whoever quit at the death window comes back for free.
    RessurectForFree();
    // Comes after the resurrection, which gives the corpse its storage but keeps the time of
    // death. If that was more than ten minutes ago, a corpse away from home is dropped in the same
    // load.
    CheckCorp();
}

void IslandObjectsModule::BeforeSerialize() {
    const std::string& raftScene = Get<RaftTravelModule>().CurrentSceneName();
    CheckCorp();
    // RemoveIslandInfo writes to State.Info, so the loop goes over a copy. Only the pointers are
    // copied, not the islands.
    for (const auto& [scene, island] : decltype(State.Info)(State.Info))
        if (scene != raftScene) RemoveIslandInfo(scene, false);
}

void IslandObjectsModule::EnterIsland(std::string_view scene) {
    // An island that is not the raft's current scene is entered afresh, unless RemoveIslandInfo
    // spares it.
    if (Get<RaftTravelModule>().CurrentSceneName() != scene) RemoveIslandInfo(scene, false);
    if (HasAnyIslandObjectHashChanged(scene)) {
        Log::Info("RemoveIslandObjectsInfo {}", scene);
        RemoveIslandObjectsInfo(scene);
    }
    State.CurrentIsland = scene;
    Get<StatisticModule>().StoreStatitic(ActionType::Travel, scene, 1);
}

void IslandObjectsModule::ExitIsland(std::string_view scene) {
    State.FirstIslandExited = true;
    State.TimeStamps[std::string(scene)] = SharedTime::GetTimestamp();
    State.CurrentIsland.reset();
}

std::shared_ptr<IslandState> IslandObjectsModule::GetIslandInfo(std::string_view scene) const {
    const auto* island = Find(State.Info, scene);
    return island ? *island : nullptr;
}

SharedIslandObject IslandObjectsModule::GetIslandObjectInfo(std::string_view scene, int index) const {
    const auto island = GetIslandInfo(scene);
    const auto* object = island ? Find(island->Objects, index) : nullptr;
    return object ? *object : nullptr;
}

void IslandObjectsModule::RegisterIslandState(std::string_view scene, int32_t mapHash) {
    // A wiped island keeps its key with a null value, so the pointer is tested rather than the
    // key, and the island gets a new state.
    if (!GetIslandInfo(scene)) State.Info[std::string(scene)] = IslandState::CreateByHash(mapHash);
}

void IslandObjectsModule::RegisterObjectInfo(std::string_view scene, int index, SharedIslandObject object,
                                             int32_t mapHash) {
    // Has to come first, as the update ignores an island without a state.
    RegisterIslandState(scene, mapHash);
    UpdateObjectInfo(scene, index, std::move(object), false);
}

void IslandObjectsModule::UpdateObjectInfo(std::string_view scene, int index, SharedIslandObject object,
                                           bool renewable) {
    if (!object) return Log::Error("Trying update null objec {} {}", scene, index);
    const auto island = GetIslandInfo(scene);
    if (!island) return;
    island->Objects[index] = std::move(object);
    if (renewable) island->RenewableObjectsTimestamps[index] = SharedTime::GetTimestamp();
}

void IslandObjectsModule::RemoveIslandInfo(std::string_view scene, bool force) {
    const bool diedHere = State.DieInfo && State.DieInfo->IslandName == scene;
    // A corpse that is four minutes old protects its island for six more. Force overrides this
    // protection, but not that of home.
    const bool spared = RandomIslandsGeneratorModule::IsSceneRandomIsland(scene) ||
                        (diedHere && MillisecondsUntil(State.DieInfo->TimeStamp + IslandResetTime) > 0);
    if (scene == HomeSceneName || (spared && !force)) return;

    Log::Info("Removing island info {}", scene);
    RemoveIslandObjectsInfo(scene);
    if (diedHere) DropCorpse();
}

void IslandObjectsModule::RemoveIslandObjectsInfo(std::string_view scene) {
    // Leaves null under the key, and adds the key if the scene had none.
    const auto island = std::exchange(State.Info[std::string(scene)], nullptr);
    if (!island) return;
    // The ids are given out again, so a thing that is still in the scene must not go on using its own.
    for (const auto& [index, object] : island->Objects)
        Get<StoragesModule>().UnRegisterStorage(std::exchange(object->InventoryId, IslandObject::NoStorage));
}

bool IslandObjectsModule::HasAnyIslandObjectHashChanged(std::string_view scene) const {
    const auto island = GetIslandInfo(scene);
    if (!island) return false;
    const IslandMap& map = InslandsMapping::GetMap(scene);
    if (map.Hash == island->Hash) return false;

    Log::Info("old {} hash {} new hash {}", scene, island->Hash, map.Hash);
    for (const auto& [index, object] : island->Objects) {
        const IslandObjectConfig* config = Find(map.Objects, index);
        // An object that is gone from the map does not count as a change, and neither does a new
        // entry that nothing is remembered for. A different map hash alone therefore does not wipe
        // the island.
        if (!config || config->ComputeHash() == object->Hash) continue;
        Log::Info("for obj {} old hash {} new hash {}", index, object->Hash, config->ComputeHash());
        return true;
    }
    return false;
}

void IslandObjectsModule::RegisterDeath(SharedVector3 position) {
    if (!State.CurrentIsland) return;
    // A copy, so the name stays valid if a handler of the signal changes CurrentIsland.
    const std::string scene = *State.CurrentIsland;
    // Handlers still find the earlier death in GetDieInfo, as it is dropped only below.
    OnDeathRegistration.Raise();
    const int64_t now = SharedTime::GetTimestamp();
    State.TimeStamps[scene] = now;
    DropCorpse();
    State.DieInfo = {.IslandName = scene, .DieCoords = position, .TimeStamp = now, .NotFinished = true};
}

void IslandObjectsModule::RessurectForFree() {
    // NotFinished is cleared further down, so a second call does nothing.
    if (!State.DieInfo || !State.DieInfo->NotFinished) return;
    State.CurrentIsland.reset();

    auto& storages = Get<StoragesModule>();
    auto& inventory = Get<PlayerInventoryModule>();
    auto& equipment = Get<EquipmentModule>();
    // Big enough for a full inventory and full equipment together: 20 and 6 slots would give 26.
    const int corpse = storages.RegisterStorage(inventory.GetMaxCapacity() + equipment.GetMaxCapacity());
    int moved = 0;
    for (const int source : {PlayerInventoryModule::PlayerInventoryId, EquipmentModule::EquipModuleStorageIndex})
        for (int slot = 0; slot < std::ssize(storages.GetAllElements(source)); ++slot)
            if (!storages.GetAt(source, slot)->IsEmpty()) storages.Swap(source, corpse, slot, moved++);

    // Cuts off the unused tail, which works because the stacks are packed from 0.
    storages.Resize(corpse, moved);
    State.DieInfo->InventoryId = corpse;
    State.DieInfo->NotFinished = false;
    // Must follow the assignment of InventoryId, through which the empty storage is found and
    // unregistered.
    if (moved == 0) DropCorpse();
    // The swaps went straight through StoragesModule, so both modules are brought up to date
    // afterwards.
    inventory.OnBugChange();
    equipment.RecalcStats();
    Get<RaftTravelModule>().Reset();
}

bool IslandObjectsModule::RessurectByBlackLabel() {
    Log::Info("Res by black mark {}", State.DieInfo ? State.DieInfo->IslandName : "");
    // SpendMarks stands last, so no mark is spent when there is no open death.
    if (!State.DieInfo || !State.DieInfo->NotFinished || !Get<BlackMarkModule>().SpendMarks(1)) return false;
    // No corpse storage has been made at this point, so there is none to release.
    SetDieInfoNull();
    return true;
}

int IslandObjectsModule::GetSecondsForCorpAlive() const {
    // The limit is passed in seconds: 600'000 / 1000 = 600.
    return State.DieInfo ? static_cast<int>(SecondsLeft(State.DieInfo->TimeStamp, IslandResetTime / 1000)) : 0;
}

void IslandObjectsModule::CheckCorp() {
    const auto& death = State.DieInfo;
    // An unset CurrentIsland differs from every name, so a player on no island counts as away. The
    // corpse stays while the player is on its island, and one that is already empty is not dropped
    // here.
    if (death && death->IslandName != HomeSceneName && death->IslandName != State.CurrentIsland &&
        !Get<StoragesModule>().IsEmpty(death->InventoryId) &&
        SharedTime::GetTimestamp() - death->TimeStamp > IslandResetTime)
        DropCorpse();
}

void IslandObjectsModule::DropCorpse() {
    // The id is in the record, so the storage goes first.
    if (State.DieInfo) Get<StoragesModule>().UnRegisterStorage(State.DieInfo->InventoryId);
    SetDieInfoNull();
}

} // namespace mt
