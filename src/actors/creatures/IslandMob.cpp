#include "actors/creatures/IslandMob.h"

#include "actors/audio/IslandObjectSoundController.h"
#include "actors/death/DieController.h"
#include "actors/death/Remains.h"
#include "core/SharedTime.h"
#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"
#include "rules/items/DropModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt {
namespace {

constexpr float EmptyBodyLifetime = 30;

} // namespace

void IslandMob::SetState(const IslandObjectConfig& config, const std::shared_ptr<IslandObject>& record) {
    if (!record) return Owner().Destroy();
    _config = config;
    const auto* def = dynamic_cast<const MobsDef*>(&Definitions::GetIIslandSpawnable(config.ConfigID));
    if (def) SetMob(*def);

    auto& storages = Rules<StoragesModule>();
    if (IsDueToRenew(*record)) {
        storages.UnRegisterStorage(std::exchange(record->InventoryId, NoStorage));
        record->IsAlive = true;
        Rules<IslandObjectsModule>().UpdateObjectInfo(Scene::ActiveName(), config.ObjectID, record, false);
    }
    if (record->IsAlive) return;

    IsDead = true;
    Health = 0;
    if (!def || !storages.Contains(record->InventoryId)) return Owner().Destroy();
    _inventoryId = record->InventoryId;
    if (record->DieCoords) Owner().SetPosition(record->DieCoords->ToVector3());
    // It has cried out once already.
    SwitchOff<IslandObjectSoundController>(Owner());
    LieAsLoot();
}

bool IslandMob::IsDueToRenew(const IslandObject& record) const {
    if (!_config.IsRenewable || record.IsAlive || !Rules<StoragesModule>().IsEmpty(record.InventoryId)) return false;
    const auto island = Rules<IslandObjectsModule>().GetIslandInfo(Scene::ActiveName());
    const int64_t* diedAt = island ? Find(island->RenewableObjectsTimestamps, _config.ObjectID) : nullptr;
    return diedAt && SharedTime::GetTimestamp() >= *diedAt + _config.TimeToRenew;
}

void IslandMob::OnKilled() {
    const DropResult drop = Rules<DropModule>().GetDrop(_config.DropID);
    if (drop.Items.empty()) {
        SaveAsDead(true);
        return Rot();
    }
    auto& storages = Rules<StoragesModule>();
    _inventoryId = storages.RegisterStorage(_def->Slots);
    for (const DropResultItem& item : drop.Items)
        storages.Add(_inventoryId, item.ID, item.Count, 0, item.DurabilityMult);
    SaveAsDead(true);
    LieAsLoot();
    ReportDeath();
}

void IslandMob::OnFrame() {
    if (_inventoryId == NoStorage || !Remains::IsPickedClean(_inventoryId)) return;
    Rules<StoragesModule>().UnRegisterStorage(std::exchange(_inventoryId, NoStorage));
    SaveAsDead(false);
    Remains::Close(Owner());
    Rot();
    SetEnabled(false);
}

void IslandMob::LieAsLoot() {
    Owner().Require<IDieController>().Die();
    Remains::Offer(Owner(), _inventoryId, _def->GetNameKey());
}

void IslandMob::Rot() { Owner().Require<IDieController>().DieWithDestroy(EmptyBodyLifetime); }

void IslandMob::SaveAsDead(bool fromNow) {
    const auto record = std::make_shared<IslandObject>(
        IslandObject{.Id = _config.ObjectID, .InventoryId = _inventoryId, .Hash = _config.ComputeHash()});
    if (_inventoryId != NoStorage) record->DieCoords = SharedVector3::FromVector(Owner().Position());
    Rules<IslandObjectsModule>().UpdateObjectInfo(Scene::ActiveName(), _config.ObjectID, record,
                                                  fromNow && _config.IsRenewable);
}

} // namespace mt
