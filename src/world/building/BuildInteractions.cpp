/*
 * Carries out what the player can do to a placed piece or to furniture: upgrade it or take it
 * away. Selecting an interaction fills a panel of the current `BuildingShower`, and running it
 * checks the conditions, changes the piece and, for pieces on a building site, saves the builds.
 * Prices and names come from the design record of a level, which `LevelOf` looks up, and refusals
 * reach the player as notifications. Checks come before changes, so a refused action leaves the
 * piece and the inventory as they were.
 */
#include "world/building/BuildInteractions.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/Notifications.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/StatisticModule.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"
#include "world/building/BuildUnit.h"
#include "world/building/Building.h"
#include "world/building/menu/BuildWidgets.h"
#include "world/building/menu/BuildingShower.h"
#include "world/furniture/FurnUnit.h"

namespace mt {
namespace {

// With `above` at 0 this is the record of the present level, with 1 that of the next. A piece at
// level 2 and `above` 1 asks for level 3, and gets null if the design has none.
const BuildItem* LevelOf(const Node& node, int above = 0) {
    const auto& piece = node.Require<BuildUnit>();
    return piece.FindItem(piece.GetLevel() + above);
}

/// A piece's look, without the other pieces that hang below it.
const Node& LooksOf(const Node& node) {
    const auto piece = node.Get<BuildUnit>();
    return piece ? piece->Look().Owner() : node;
}

/// Tells the player when it does.
bool CarriesFurniture(const Node& piece) {
    // Inactive furniture counts too, so hidden furniture also blocks the removal.
    if (!piece.GetInChildren<FurnUnit>(Inactive::Include)) return false;
    Notifications::Notify(Localize("buildingUI_CantRemoveBuild"));
    return true;
}

// Null while no `BuildingShower` is current, so callers check it before use.
Ref<DeleteUnitUI> RemovalPanel() { return *BuildingShower::Current ? (*BuildingShower::Current)->DeleteUI : nullptr; }

} // namespace

bool PayFor(const BuildItem& item) {
    auto& inventory = Rules<PlayerInventoryModule>();
    if (!inventory.HasAll(item.Resources)) {
        Notifications::Notify(Localize("buildingUI_NotEnought"));
        return false;
    }
    // Reached when the whole price is there, so a level is never paid for in part.
    for (const auto& [id, count] : item.Resources) inventory.Remove(id, count);
    return true;
}

const Node& BuildUpgradeInteraction::Outlined() const { return LooksOf(Owner()); }

void BuildUpgradeInteraction::SetSelected(bool isSelected) {
    AbstractInteraction::SetSelected(isSelected);
    if (const auto& shower = *BuildingShower::Current)
        shower->UpgradeUI->Init(isSelected ? LevelOf(Owner(), 1) : nullptr);
}

const BuildItem* BuildUpgradeInteraction::TryUpgrade() {
    const BuildItem* next = LevelOf(Owner(), 1);
    if (!next) Notifications::Notify(Localize("buildingUI_upgradeFull"));
    // Payment is tried last, and not at all at the highest level.
    if (!next || !PayFor(*next)) return nullptr;
    Owner().Require<BuildUnit>().Build();
    // Selecting again refreshes the panel after the level has changed. A piece raised from 1 to 2
    // now shows the price of level 3, or an empty panel if there is no such level.
    SetSelected(true);
    return next;
}

void BuildUpgradeInteraction::Run(Node&) {
    // A preview, or a piece whose last level is still appearing, is not complete. A second press
    // during the appearance therefore costs nothing.
    const BuildItem* reached = Owner().Require<BuildUnit>().IsCompleteBuilding() ? TryUpgrade() : nullptr;
    if (!reached) return;
    SaveBuilds();
    Rules<StatisticModule>().StoreStatitic(ActionType::Build, reached->Id, 1);
    AnalManager::OnUpgrade(reached->Id);
}

const Node& BuildRemoveInteraction::Outlined() const { return LooksOf(Owner()); }

void BuildRemoveInteraction::SetSelected(bool isSelected) {
    AbstractInteraction::SetSelected(isSelected);
    const auto panel = RemovalPanel();
    if (!panel) return;
    // The panel is cleared on deselection, and also when the present level has no design record.
    if (const BuildItem* item = isSelected ? LevelOf(Owner()) : nullptr)
        panel->Init(LoadIcon(item->IconName()), item->GetNameKey());
    else
        panel->Clear();
}

void BuildRemoveInteraction::Run(Node&) {
    if (CarriesFurniture(Owner())) return;
    // The record is looked up while the piece still exists, since `LevelOf` needs its `BuildUnit`.
    if (const BuildItem* item = LevelOf(Owner())) AnalManager::OnRemove(item->Id);
    Owner().Require<IRemovable>().Remove();
    SaveBuilds();
}

void FurnRemoveInteraction::SetSelected(bool isSelected) {
    AbstractInteraction::SetSelected(isSelected);
    const auto panel = RemovalPanel();
    if (!panel) return;
    if (!isSelected) return panel->Clear();
    const GameItem& item = Owner().Require<FurnUnit>().Item();
    panel->Init(LoadIcon(item), item.GetNameKey());
}

void FurnRemoveInteraction::Run(Node&) {
    auto& furniture = Owner().Require<FurnUnit>();
    // Room for at least one is needed before the furniture is touched; with a free count of 0 it
    // stays where it is.
    if (Rules<PlayerInventoryModule>().FreeCountFor(furniture.Item().Id) <= 0)
        return Notifications::Notify(Localize("full_inventory_key"));
    furniture.Remove();
    SaveBuilds();
}

void RemoveInteraction::Run(Node&) {
    // A node without an `IRemovable` is left alone, where the building site interactions require
    // one.
    if (const auto removable = Owner().Get<IRemovable>()) removable->Remove();
}

void BuildInteraction::Expose(Operations& operations) {
    operations.Add("Upgrade", &BuildInteraction::Upgrade);
    operations.Add("Remove", &BuildInteraction::Remove);
    operations.Add("DestroyThis", &BuildInteraction::DestroyThis);
}

void BuildInteraction::Remove() {
    if (!CarriesFurniture(Owner())) Owner().Require<IRemovable>().Remove();
}

void UpgradeInteraction::Expose(Operations& operations) {
    operations.Add("DestroyThis", &UpgradeInteraction::DestroyThis);
}

void UpgradeInteraction::Run(Node&) {
    const BuildItem* next = LevelOf(Owner(), 1);
    if (!next) return Notifications::Notify("Upgrade is full");
    const bool enough = Rules<PlayerInventoryModule>().HasAll(next->Resources);
    Notifications::Notify(enough ? "Enought resources :)" : "Not enought resources :(");
}

} // namespace mt
