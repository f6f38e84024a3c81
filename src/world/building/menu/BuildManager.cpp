/*
 * Fills the structures tab with one cell for each first-level piece and turns the chosen one into
 * a real building. A cell's toggle sets the chosen item, OnFrame keeps a preview for it, and
 * releasing "Build" sends that preview to Commit. Disabling the tab destroys the preview but keeps
 * the choice.
 */
#include "world/building/menu/BuildManager.h"

#include "actors/input/CustomButton.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "rules/design/Definitions.h"
#include "rules/player/StatisticModule.h"
#include "services/analytics/AnalManager.h"
#include "world/building/BuildInteractions.h"
#include "world/building/BuildUnit.h"
#include "world/building/Building.h"
#include "world/building/menu/BuildWidgets.h"

namespace mt {
namespace {

/// None for what the menu does not offer.
std::optional<BuildPathBad> TemplateOf(BuildType type) {
    switch (type) {
        case BuildType::Found: return BuildPathBad::FoundWoodNew;
        case BuildType::Wall: return BuildPathBad::WallWoodNew;
        case BuildType::Window: return BuildPathBad::WindowWoodNew;
        case BuildType::Door: return BuildPathBad::DoorWoodNew;
        case BuildType::Stair: return BuildPathBad::StairWoodNew;
        case BuildType::HalfWall: return BuildPathBad::HalfWallWoodNew;
        default: return {};
    }
}

} // namespace

void BuildManager::OnStart() {
    for (const BuildItem& item : Definitions::GetAll<BuildItem>()) {
        // Only items with a template get a cell, which is what lets OnFrame dereference TemplateOf
        // without a test.
        if (item.Level != 1 || !TemplateOf(item.BuildType)) continue;
        Node& cell = AddCell(_buildUnitWindow->Owner(), item.Id);
        cell.Require<BuildUnitUI>().Init(item);
        cell.Require<Toggle>().onChanged.Add(this, [this, &item](bool isOn) {
            RemoveAll();
            _actualBuildItem = isOn ? &item : nullptr;
        });
    }
}

void BuildManager::RemoveAll() {
    if (_actualObject) _actualObject->Owner().Destroy();
}

void BuildManager::OnFrame() {
    if (!_actualBuildItem) return;
    if (!_actualObject)
        _actualObject = BuildUnit::Create(*TemplateOf(_actualBuildItem->BuildType));
    else if (CustomButton::Named("Build").GetButtonUp())
        Commit();
}

void BuildManager::Commit() {
    // Stability is tested first, so an unstable preview never reaches PayFor.
    if (!_actualObject->GetStabilityUnit().IsStable() || !PayFor(*_actualBuildItem)) return;
    // Letting go of the reference keeps RemoveAll from destroying the finished piece, and makes
    // OnFrame create a new preview of the same item.
    std::exchange(_actualObject, {})->Build();
    SaveBuilds();
    AnalManager::OnBuild(_actualBuildItem->Id);
    Rules<StatisticModule>().StoreStatitic(ActionType::Build, _actualBuildItem->Id, 1);
}

} // namespace mt
