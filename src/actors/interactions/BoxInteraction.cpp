#include "actors/interactions/BoxInteraction.h"

#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/IslandObjectsInteractionResolver.h"
#include "rules/world/IslandObjectsModule.h"
#include "ui/SimpleUI.h"
#include "ui/hud/LongInteractionUI.h"

namespace mt {

void BoxInteraction::Declare(Fields& fields) {
    AbstractInteraction::Declare(fields);
    fields.Optional("FurnitureType", FurnitureType);
    fields.Optional("_boxNameKey", _boxNameKey);
}

void BoxInteraction::SetObjectToSave(int index, std::shared_ptr<IslandObject> record) {
    _index = index;
    _currentObject = std::move(record);
}

bool BoxInteraction::AlreadyInteracted() const { return _currentObject && _currentObject->AlreadyInteracted; }

void BoxInteraction::Run(Node&) {
    const bool isMail = FurnitureType == FurnitureType::mailStorageBox;
    if (isMail && AlreadyInteracted()) return;
    if (Id < 0 || (Id == 0 && FurnitureType == FurnitureType::box))
        return Log::Error("Try to use non inited box interaction");

    if (isMail && !_currentObject) throw Error("Object on box is null, nothing to save");
    if (_currentObject && !AlreadyInteracted()) StartOpening();
    _wasInteracted = true;
}

void BoxInteraction::SetSelected(bool isSelected) {
    AbstractInteraction::SetSelected(isSelected);
    if (const auto circle = SimpleUI::Get<LongInteractionUI>(); circle && !isSelected) circle->StopInteraction();
}

void BoxInteraction::StartOpening() {
    const float seconds = Definitions::Require<IslandChests>(_boxNameKey).InteractionTime;
    const auto finish = [this] { FinishOpening(); };
    SimpleUI::Show<LongInteractionUI>().StartInteraction(this, finish, seconds);
}

void BoxInteraction::FinishOpening() {
    if (FurnitureType == FurnitureType::mailStorageBox) {
        Rules<IslandObjectsInteractionResolver>().DropFromObjectStorageToMailStorage(Id);
        Rules<StoragesModule>().UnRegisterStorage(Id);
        // The id will be given out again, perhaps to one of the player's own chests.
        Id = _currentObject->InventoryId = IslandObject::NoStorage;
    }
    _currentObject->AlreadyInteracted = true;
    Rules<IslandObjectsModule>().UpdateObjectInfo(Scene::ActiveName(), _index, _currentObject, false);
    Rules<StatisticModule>().StoreStatitic(ActionType::Interact, _boxNameKey, 1);
    if (EndAction) EndAction();
}

} // namespace mt
