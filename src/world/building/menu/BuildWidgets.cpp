/*
 * Holds the widgets of the build menu: cells for structures and furniture, the upgrade and delete
 * panels, the category tabs and the folding button. Lists grow by AddCell, which copies a pattern
 * that sits in the list itself. Prices and counts are filled in by Init or SetCount, and price
 * colours are refreshed through a redraw request whenever the inventory changes.
 */
#include "world/building/menu/BuildWidgets.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "rules/design/Definitions.h"
#include "rules/items/PlayerInventoryModule.h"

namespace mt {

Node& AddCell(const Node& pattern, std::string name) {
    Node& cell = pattern.Clone(pattern.Parent());
    cell.SetName(std::move(name));
    cell.SetActive(true);
    return cell;
}

void BuildUnitUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_mainIcon));
    fields.Required(MT_FIELD(_textLabel));
    fields.Required(MT_FIELD(_resWindow));
    fields.Required(MT_FIELD(_shortColor));
}

void BuildUnitUI::Init(const BuildItem& item) {
    _mainIcon->sprite = LoadIcon(item.IconName());
    _textLabel->SetKey(item.GetNameKey());
    // Drops the rows of an earlier Init, so that calling it again replaces the price instead of
    // adding to it.
    ClearPrice();
    for (const auto& [id, count] : item.Resources) {
        Node& row = AddCell(*_resWindow, id);
        row.GetInChildren<Image>(Inactive::Include)->sprite = LoadIcon(Definitions::Item(id));
        const auto label = row.GetInChildren<Label>(Inactive::Include);
        label->SetText(std::to_string(count));
        _resObjects.push_back({row, label, id, count});
    }
    _redraw.Request();
}

void BuildUnitUI::ClearPrice() {
    // The list is emptied before its nodes are destroyed, so no row in it points to a dying node.
    for (const Row& row : std::exchange(_resObjects, {})) row.node->Destroy();
}

void BuildUnitUI::OnCreate() { _redraw.Watch(this, &BuildUnitUI::ShowShortfall).On<PlayerInventoryChangedEvent>(); }

void BuildUnitUI::ShowShortfall() {
    // Holding exactly the price is enough: 3 of 3 stays white, 2 of 3 takes the short colour.
    for (const Row& row : _resObjects)
        row.label->color = Rules<PlayerInventoryModule>().Count(row.id) < row.count ? _shortColor : Color::White;
}

void UpgradeUnitUI::Init(const BuildItem* upgradeItem) {
    _mainIcon->Owner().SetActive(upgradeItem != nullptr);
    // The base Init is not virtual, so this version must name it. Without an upgrade, the icon is
    // hidden, a message replaces the name and the old price is cleared.
    if (upgradeItem) return BuildUnitUI::Init(*upgradeItem);
    _textLabel->SetKey("buildingUI_noUpgradable");
    ClearPrice();
}

void DeleteUnitUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_mainIcon));
    fields.Required(MT_FIELD(_textLabel));
}

void DeleteUnitUI::Init(SpritePtr icon, std::string_view labelKey) {
    // Tested before the next line moves the icon away.
    _mainIcon->Owner().SetActive(icon != nullptr);
    _mainIcon->sprite = std::move(icon);
    _textLabel->SetKey(labelKey);
}

void FurnUnitUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_mainIcon));
    fields.Required(MT_FIELD(_count));
}

void FurnUnitUI::Init(SpritePtr mainIcon) { _mainIcon->sprite = std::move(mainIcon); }

void FurnUnitUI::SetCount(int count) {
    // Switched off before the cell is hidden, so that the toggle's listeners drop the choice.
    if (count == 0) GetToggle().SetOn(false);
    Owner().SetActive(count > 0);
    // A single item shows no number: 1 gives an empty text, 5 gives "5".
    _count->SetText(count > 1 ? std::to_string(count) : "");
}

Toggle& FurnUnitUI::GetToggle() const { return Owner().Require<Toggle>(); }

void BuildCategoriesPanel::Tab::Declare(Fields& fields) {
    fields.Required(MT_FIELD(toggle));
    fields.Required(MT_FIELD(shows));
}

void BuildCategoriesPanel::OnCreate() {
    for (const Tab& tab : _tabs) {
        tab.toggle->onChanged.Add(this, [shows = tab.shows](bool isOn) {
            for (const auto& node : shows) node->SetActive(isOn);
        });
    }
}

void BuildingSmaller::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_estimatedTime));
    fields.Required(MT_FIELD(_buttonTrans));
    fields.Required(MT_FIELD(_panelTrans));
    fields.Required(MT_FIELD(_panelShowCoords));
    fields.Required(MT_FIELD(_panelHideCoords));
}

void BuildingSmaller::OnCreate() { Owner().Require<Button>().onClick.Add(this, &BuildingSmaller::Switch); }

void BuildingSmaller::Switch() {
    _isFolded = !_isFolded;
    _buttonTrans->SetLocalAngles({0, 0, _isFolded ? 180 : 0});
    if (_slide) _slide->Stop();
    // Starts from where the panel is now, so folding back halfway does not make it jump. The
    // previous slide is stopped first, or both would write the position.
    _slide = Animate(_panelTrans->position, _isFolded ? _panelHideCoords : _panelShowCoords, _estimatedTime,
                     [this](Vec2 position) { _panelTrans->position = position; });
}

} // namespace mt
