/*
 * Runs the furniture tab: a cell for each kind, a preview of the chosen one, and its placing at
 * "Build". Cells are created once in OnStart, and RefreshCells then follows the inventory, hiding
 * kinds the player has run out of. A toggle replaces the choice and throws the old preview away;
 * OnFrame creates the new one. Place spends the item and ends the choice.
 */
#include "world/building/menu/FurnManager.h"

#include "actors/input/CustomButton.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/Notifications.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/Definitions.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/StatisticModule.h"
#include "services/localization/GameLocalization.h"
#include "world/building/Building.h"
#include "world/building/menu/BuildWidgets.h"
#include "world/furniture/FurnUnit.h"

namespace mt {

void FurnManager::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_furnUnitWindow));
    fields.Required(MT_FIELD(_rotateButton));
    fields.Required(MT_FIELD(_emptyLine));
    fields.Required(MT_FIELD(_aboutLimitsObject));
    fields.Required(MT_FIELD(_aboutBuildingLimits));
}

void FurnManager::OnCreate() { _redraw.Watch(this, &FurnManager::RefreshCells).On<PlayerInventoryChangedEvent>(); }

void FurnManager::OnStart() {
    for (const FurnituresItems& item : Definitions::GetAll<FurnituresItems>()) {
        auto& view = AddCell(_furnUnitWindow->Owner(), item.Id).Require<FurnUnitUI>();
        view.Init(LoadIcon(item));
        view.GetToggle().onChanged.Add(this, [this, &item](bool isOn) {
            DestroyActual();
            _actualItem = isOn ? &item : nullptr;
        });
        _furnUnits.push_back({&item, view});
    }
    // The event reports only changes, so the first counts must be fetched here.
    RefreshCells();
}

void FurnManager::OnEnable() { _rotateButton->SetActive(true); }

void FurnManager::OnDisable() {
    DestroyActual();
    _rotateButton->SetActive(false);
}

void FurnManager::OnFrame() {
    if (!_actualItem) return;
    if (!_actualObject)
        MakePreview();
    else if (CustomButton::Named("Build").GetButtonUp())
        Place();
}

void FurnManager::RefreshCells() {
    bool holdsAny = false;
    for (const auto& [item, view] : _furnUnits) {
        const int count = Rules<PlayerInventoryModule>().Count(item->Id);
        view->SetCount(count);
        holdsAny |= count > 0;
    }
    _emptyLine->SetActive(!holdsAny);
}

void FurnManager::MakePreview() {
    // An id without a matching enum value becomes noUse, for which Create returns nothing. The
    // preview then stays empty and is tried again next frame.
    _actualObject = FurnUnit::Create(ParseEnum<FurnIDEnum>(_actualItem->Id).value_or(FurnIDEnum::noUse));
    if (!_actualObject) return;
    // An enabled FurnUnit is a preview; Build disables it.
    _actualObject->SetEnabled(true);

    const auto limit = Limit();
    if (!limit) return;
    _aboutLimitsObject->SetActive(true);
    _aboutBuildingLimits->SetText(Localize(_actualItem->FloorLimitKey()) + "\n" +
                                  Localize("building_count_limit", *limit, Placed()));
}

void FurnManager::DestroyActual() {
    if (_actualObject) _actualObject->Owner().Destroy();
    _aboutLimitsObject->SetActive(false);
}

std::optional<int> FurnManager::Limit() const {
    // No recipe, or a limit of -1, means that any number may be placed.
    const CraftRecipe* recipe = Definitions::TryGetRecipe(_actualItem->Id);
    return recipe && recipe->Limit != -1 ? std::optional(recipe->Limit) : std::nullopt;
}

// Needs a live preview, whose kind it counts among the module's records.
int FurnManager::Placed() const { return Rules<FurnitureModule>().GetContainersCount(_actualObject->GetIDEnum()); }

void FurnManager::Place() {
    // With a limit of 2, one placed piece allows another and two refuse it. This comes before the
    // test of the spot, so the player hears of the limit even where the piece would not fit.
    if (const auto limit = Limit(); limit && Placed() >= *limit)
        return Notifications::Notify(Localize("BuildingUI_LimitReached"));
    if (!_actualObject->GetCorrect()) return;

    const std::string& id = _actualItem->Id;
    // The reference is given up before the item is removed and the toggles go off. Both can lead
    // to DestroyActual, which would otherwise destroy the piece just built.
    std::exchange(_actualObject, {})->Build();
    Rules<PlayerInventoryModule>().Remove(id, 1);
    SaveBuilds();
    Rules<StatisticModule>().StoreStatitic(ActionType::Build, id, 1);
    for (const Cell& cell : _furnUnits) cell.view->GetToggle().SetOn(false);
}

} // namespace mt
