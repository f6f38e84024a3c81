/*
 * Opens storages and workshops, either at once or, for an island's chest that is still unopened,
 * through a timed opening. Run chooses the path; StartOpening gives the circle a callback to
 * FinishOpening, which marks the record as opened, saves it, counts it and calls EndAction. The
 * record is shared with the owner that passed it in, so both see the mark. Type, id and record
 * have to be set before the first Run.
 */
#include "actors/interactions/BoxInteraction.h"

#include "host/Game.h"
#include "kit/LongInteractionUI.h"
#include "kit/SimpleUI.h"
#include "rules/crafting/BrokenFabriquesModule.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/IslandObjectsInteractionResolver.h"
#include "rules/world/IslandObjectsModule.h"
#include "screens/inventory/InventoryView.h"

namespace mt {

void BoxInteraction::Declare(Fields& fields) {
    AbstractInteraction::Declare(fields);
    fields.Optional(MT_FIELD(FurnitureType));
    fields.Optional(MT_FIELD(_boxNameKey));
}

void BoxInteraction::SetObjectToSave(int index, std::shared_ptr<IslandObject> record) {
    _index = index;
    _currentObject = std::move(record);
}

bool BoxInteraction::AlreadyInteracted() const { return _currentObject && _currentObject->AlreadyInteracted; }

void BoxInteraction::Run(Node&) {
    const bool isMail = FurnitureType == FurnitureType::mailStorageBox;
    // An opened mail box leaves here quietly, because FinishOpening has already replaced its id
    // and the check below is not meant for it.
    if (isMail && AlreadyInteracted()) return;
    if (Id < 0 || (Id == 0 && FurnitureType == FurnitureType::box))
        return Log::Error("Try to use non inited box interaction");

    if (isMail && !_currentObject) throw Error("Object on box is null, nothing to save");
    // Without a record there is nothing to save, so the contents are shown at once, as they are
    // for an island's chest opened earlier.
    if (_currentObject && !AlreadyInteracted())
        StartOpening();
    else
        ShowContents();
    // Set when a timed opening has merely begun, so it does not prove that the opening was
    // finished.
    _wasInteracted = true;
}

void BoxInteraction::SetSelected(bool isSelected) {
    AbstractInteraction::SetSelected(isSelected);
    // Looking away breaks off a timed opening. The circle is only looked up, not created, since it
    // may not exist yet.
    if (const auto circle = SimpleUI::Get<LongInteractionUI>(); circle && !isSelected) circle->StopInteraction();
}

void BoxInteraction::ShowContents() const {
    if (FurnitureType == FurnitureType::box)
        return SimpleUI::GetOrCreate<InventoryView>().ShowWithOtherStorage(Id, _boxNameKey);
    if (FurnitureType != FurnitureType::oven && FurnitureType != FurnitureType::factory) return;

    auto& screen = SimpleUI::GetOrCreate<InventoryView>();
    const ConcreteFabriqueState& workshop = Rules<FabriquesModule>().GetConcreteFabriqueinfo(Id);
    // Only a workshop in the Normal state opens as one; in any other state the player gets the
    // trade that belongs to it.
    if (workshop.StateOfFabrique == FabriqueState::Normal) return screen.ShowWithFabrique(Id);
    const auto* site =
        Definitions::Get<PreBuilds>([&](const PreBuilds& each) { return each.ProductID == workshop.FactoryId; });
    screen.ShowWithTrade(Rules<BrokenFabriquesModule>().GetTradeIdByFabrique(Id), site->Id);
}

void BoxInteraction::StartOpening() {
    const float seconds = Definitions::Require<IslandChests>(_boxNameKey).InteractionTime;
    const auto finish = [this] { FinishOpening(); };
    SimpleUI::PutOnTop<LongInteractionUI>().StartInteraction(this, finish, seconds);
}

void BoxInteraction::FinishOpening() {
    if (FurnitureType == FurnitureType::mailStorageBox) {
        // The contents have to move before the storage is unregistered, since both steps go by the
        // same id.
        Rules<IslandObjectsInteractionResolver>().DropFromObjectStorageToMailStorage(Id);
        Rules<StoragesModule>().UnRegisterStorage(Id);
        // The id will be given out again, perhaps to one of the player's own chests.
        Id = _currentObject->InventoryId = IslandObject::NoStorage;
    } else {
        ShowContents();
    }
    _currentObject->AlreadyInteracted = true;
    Rules<IslandObjectsModule>().UpdateObjectInfo(Scene::ActiveName(), _index, _currentObject, false);
    Rules<StatisticModule>().StoreStatitic(ActionType::Interact, _boxNameKey, 1);
    // Comes last because it may destroy this node, as it does for a single-use chest; nothing here
    // may touch the members afterwards.
    if (EndAction) EndAction();
}

void TraderInteraction::Run(Node&) { SimpleUI::GetOrCreate<InventoryView>().ShowWithTrade(); }

} // namespace mt
