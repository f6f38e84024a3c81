/*
 * Prepares an island's chest from its saved record and clears it away after use. SetState stocks
 * it if needed, saves the record and sets up the BoxInteraction, which later writes the opening
 * into the same record and calls OnOpened through EndAction. The storage must exist before the
 * interaction is given its id.
 */
#include "actors/nodes/IslandBox.h"

#include "actors/interactions/BoxInteraction.h"
#include "engine/render/MeshRenderer.h"
#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/items/DropModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt {

void ChestVFX::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_vfxMaterials));
    fields.Required(MT_FIELD(_vfxObject));
}

void ChestVFX::InitEffect(VisualEffects properEffect) {
    if (properEffect == VisualEffects::Norarity) return DisableEffect();
    _vfxObject->SetActive(true);
    // Every effect other than Norarity needs its own entry among the materials.
    _vfxObject->Require<MeshRenderer>().SetMaterial(_vfxMaterials.at(properEffect));
}

void IslandBox::SetState(const IslandObjectConfig& config, const SharedIslandObject& record) {
    _index = config.ObjectID;
    _currentObject = record;
    _def = &Definitions::Require<IslandChests>(config.ConfigID);

    // An opened mail chest has given its storage up, so any id in its record is somebody else's by now.
    if (_def->DropToMailStorage && record->AlreadyInteracted)
        record->InventoryId = IslandObject::NoStorage;
    else if (record->IsAlive && record->InventoryId < StoragesModule::FirstRegisteredId)
        record->InventoryId = Stock();
    // Saving the storage id at once lets the next visit find the same contents, since an id from
    // FirstRegisteredId upwards is not stocked again.
    SaveRecord();
    if (!record->IsAlive) return Owner().Destroy();

    auto& box = Owner().Require<BoxInteraction>();
    box.FurnitureType = _def->DropToMailStorage ? FurnitureType::mailStorageBox : FurnitureType::box;
    box.Id = record->InventoryId;
    box._boxNameKey = _def->Id;
    box.SetObjectToSave(_index, record);
    box.EndAction = [this] { OnOpened(); };
    if (_chestVFX) _chestVFX->InitEffect(record->AlreadyInteracted ? VisualEffects::Norarity : _def->VFX);
}

int IslandBox::Stock() const {
    auto& storages = Rules<StoragesModule>();
    const int id = storages.RegisterStorage(_def->Slots);
    // The drop is rolled here, on stocking, and not when the chest is opened.
    for (const DropResultItem& item : Rules<DropModule>().GetDrop(_def->DropTableID).Items)
        storages.Add(id, item.ID, item.Count, 0, item.DurabilityMult);
    return id;
}

void IslandBox::OnOpened() {
    if (_chestVFX) _chestVFX->DisableEffect();
    // A reusable chest stays, and shows its contents without the wait from now on.
    if (!_def->IsSingleUse) return;
    // FinishOpening has already saved the opening; this second save makes the next SetState remove
    // the node.
    _currentObject->IsAlive = false;
    SaveRecord();
    Owner().Destroy();
}

void IslandBox::SaveRecord() {
    Rules<IslandObjectsModule>().UpdateObjectInfo(Scene::ActiveName(), _index, _currentObject, false);
}

} // namespace mt
