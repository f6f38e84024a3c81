/*
 * Fills the trip panel for a chosen island and turns its start buttons into a trip or a reason for
 * refusing one. ShowStartTripPanel remembers the route and the island, and StartTrip reads them
 * back on a press, so the panel must have been filled first. CanTravel decides without starting
 * anything, and TravelManager carries the decision out. A lack of energy opens the refill window
 * instead of a refusal.
 */
#include "world/travel/StartTripUI.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Click.h"
#include "kit/Icons.h"
#include "kit/dialogs/YesNoDialog.h"
#include "kit/hints/TouchHandlers.h"
#include "kit/minimap/MiniMapReceiver.h"
#include "rules/design/Definitions.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/world/RaftTravelModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"
#include "services/localization/GameLocalization.h"
#include "world/map/AreaIsland.h"
#include "world/travel/EnergyWidgets.h"
#include "world/travel/TravelManager.h"

namespace mt {
namespace {

// 125 seconds read as 2 and 5, each followed by its localized unit.
std::string Duration(int seconds) {
    return Format("{0}{1} {2}{3}", seconds / 60 % 60, Localize("minute"), seconds % 60, Localize("second"));
}

void Refuse(std::string_view reasonKey, YesNoDialog::Action then = {}) {
    YesNoDialog::Show(Localize("cant_travel"), Localize(reasonKey), Localize("ok"), std::move(then));
}

struct Need {
    const GameItem* item;
    int have, needed;
};

// The cell's template must have a child named Icon that carries an Image.
void SetIcon(const Rect& cell, SpritePtr icon) { cell.Owner().Find("Icon")->Require<Image>().sprite = std::move(icon); }

} // namespace

void StartTripUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_startTripPanel));
    fields.Required(MT_FIELD(_closeTripButton));
    fields.Required(MT_FIELD(_backgroundCloseTripButton));
    fields.Required(MT_FIELD(_startTripButton));
    fields.Required(MT_FIELD(_startFastTripButton));
    fields.Required(MT_FIELD(_travelTime));
    fields.Required(MT_FIELD(_energyTravelTime));
    fields.Required(MT_FIELD(_energyCounter));
    fields.Required(MT_FIELD(_islandResContent));
    fields.Required(MT_FIELD(_difficultContent));
    fields.Required(MT_FIELD(_islandRequirementsPanel));
    fields.Required(MT_FIELD(_islandRequirementsContent));
    fields.Required(MT_FIELD(_islandResourcePrefab));
    fields.Required(MT_FIELD(_islandRequirementPrefab));
    fields.Required(MT_FIELD(_islandName));
    fields.Required(MT_FIELD(_islandDescription));
    fields.Required(MT_FIELD(_islandImage));
    fields.Required(MT_FIELD(_neededTextKey));
}

void StartTripUI::OnCreate() {
    _closeTripButton->onClick.Add(this, &StartTripUI::Close);
    _backgroundCloseTripButton->onClick.Add(this, &StartTripUI::Close);
    _startTripButton->onClick.Add(this, [this] { StartTrip(false); });
    _startFastTripButton->onClick.Add(this, [this] { StartTrip(true); });
}

// Also takes away the route that was drawn when the destination was chosen, since no trip follows.
void StartTripUI::Close() {
    PlayClick();
    _startTripPanel->SetActive(false);
    TravelManager::Instance()->ClearRoute();
}

void StartTripUI::ShowStartTripPanel(const Route& route, const Island& islandConfig) {
    if (TravelManager::IsUnderWay()) return;
    // Both are kept as pointers, not copies, so the route and the island must outlive the panel's
    // use of them.
    _currentRoute = &route;
    _currentIslandConfig = &islandConfig;
    _startTripPanel->SetActive(true);

    _islandName->SetKey(islandConfig.GetNameKey());
    _islandDescription->SetKey(islandConfig.GetDescriptionKey());
    _islandImage->sprite = Sprite::Load(islandConfig.IllustrationPath());
    // The first `Difficult` marks are full: one alone is the easiest grade, that of home.
    for (int pip = 0; pip < _difficultContent->ChildCount(); ++pip)
        _difficultContent->Child(pip).Require<DifficultImage>().Init(pip < islandConfig.Difficult);
    ShowResources();
    ShowNeeds();
    // Distance doubles as the seconds a slow trip takes. That is why it can be shown as a duration
    // here, and be compared with an island's remaining time in CanTravel.
    _travelTime->SetText(Duration(route.Distance));
    _energyTravelTime->SetText(Duration(route.Distance / RaftTravelModule::FAST_TRAVEL_MULTIPLIER));
    _energyCounter->SetText(std::to_string(route.EnergyNeeded));
}

void StartTripUI::ShowResources() {
    _resources.Show(_islandResContent, _islandResourcePrefab, _currentIslandConfig->Resources,
                    [](const Rect& cell, std::string name) {
                        // Sprites are looked up by the name without spaces. The name is taken by
                        // value, so the island's own list keeps its spelling.
                        std::erase(name, ' ');
                        SetIcon(cell, MiniMapReceiver::GetMiniMapSprite(name));
                    });
}

// Gathers the rows from one of two sources. An ordinary island lists its requirements against what
// the inventory holds, leaving out those with a count of zero. A trader lists the lines of its
// contract, where the amount already added counts as what the player has; without a contract there
// are no rows.
void StartTripUI::ShowNeeds() {
    const bool isTrader = _currentIslandConfig->IslandType == IslandType::TraderIsland;
    _neededTextKey->SetKey(isTrader ? "trader_needed_key" : "needed_key");
    std::vector<Need> needs;
    if (!isTrader) {
        for (const auto& [id, count] : _currentIslandConfig->Requirements)
            if (count != 0) needs.push_back({&Definitions::Item(id), Rules<PlayerInventoryModule>().Count(id), count});
    } else if (const TradeLines* contract = Rules<TradeIslandModule>().GetInfo()) {
        for (const auto& [hash, line] : *contract) needs.push_back({&Definitions::Item(hash), line.Added, line.Needed});
    }
    // A trader's panel stays up even when it has no rows, while an ordinary island that needs
    // nothing hides it.
    _islandRequirementsPanel->SetActive(isTrader || !needs.empty());
    _needs.Show(_islandRequirementsContent, _islandRequirementPrefab, needs, [](const Rect& cell, const Need& need) {
        SetIcon(cell, LoadIcon(*need.item));
        // Having 2 of 5 gives a red 2, and having 5 gives a white 5. The needed amount keeps its
        // own colour in both cases.
        cell.Owner().Find("Count")->Require<Label>().SetText(
            Format("{0}{1}<color=#E2DBC8>/{2}", need.have < need.needed ? "<color=#FF0000>" : "<color=#FFFFFF>",
                   need.have, need.needed));
        cell.Owner().Require<HintTouchHandler>().Setup(need.item);
    });
}

// Gives the first obstacle found, so the order of the tests decides which message the player sees:
// a player short of both items and energy hears about the items. The items tested are the island's
// requirements, not the contract lines that ShowNeeds lists for a trader.
StartTripUI::TravelCases StartTripUI::CanTravel(const Route& route, const Island& islandConfig, bool isFastTravel) {
    if (!Rules<PlayerInventoryModule>().HasAll(islandConfig.Requirements)) return TravelCases::NotEnoughResources;
    if (TravelManager::Instance()->GetIslandByName(islandConfig.Id).IsRandomIsland()) {
        const auto& timed = Rules<RandomIslandsGeneratorModule>();
        if (!timed.GetIslandActive(islandConfig.Id)) return TravelCases::IslandInactive;
        // A slow trip must fit into the time the island has left: with 100 seconds left, a
        // distance of 120 is refused and one of 100 is allowed. A fast trip skips this test, but
        // the island must still be active.
        if (!isFastTravel && timed.GetTimeLeft(islandConfig.Id) < route.Distance) return TravelCases::NotEnoughTime;
    }
    // Energy is the price of a fast trip alone, so a slow one can start with none.
    if (isFastTravel && Rules<EnergyModule>().GetCurrentEnergy() < route.EnergyNeeded)
        return TravelCases::NotEnoughEnergy;
    return TravelCases::CanTravel;
}

// The tests run anew on each press, because the inventory, the energy and an island's remaining
// time can change while the panel is open.
void StartTripUI::StartTrip(bool fast) {
    PlayClick();
    switch (CanTravel(*_currentRoute, *_currentIslandConfig, fast)) {
        case TravelCases::CanTravel:
            TravelManager::Instance()->StartNewTrip(_currentIslandConfig->Id, fast, _currentRoute->EnergyNeeded);
            // Hidden directly rather than through Close, which would also wipe the route the raft
            // is about to sail.
            _startTripPanel->SetActive(false);
            break;
        case TravelCases::NotEnoughResources: Refuse("not_enough_resources"); break;
        case TravelCases::NotEnoughTime: Refuse("not_enough_time"); break;
        case TravelCases::NotEnoughEnergy: EnergyRecovery::Show(); break;
        case TravelCases::IslandInactive:
            // The action runs later, when the dialog is answered. The panel may be gone by then,
            // so it is held by a Ref and tested before use.
            Refuse("island_inactive", [panel = Ref(this), fast] {
                if (panel && fast) panel->Close();
            });
            break;
    }
}

// An inactive pip is faded to an alpha of 0.2, not hidden, so the full scale stays visible.
void DifficultImage::Init(bool active) { Owner().Require<Image>().color = Color::White.WithAlpha(active ? 1 : 0.2f); }

void StartTripButtonUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_cover));
    fields.Optional(MT_FIELD(_activeColor));
    fields.Optional(MT_FIELD(_inactiveColor));
}

void StartTripButtonUI::State(bool canUse) { _cover->color = canUse ? _activeColor : _inactiveColor; }

} // namespace mt
