/*
 * Draws the trip's state on the map: a button over the current island, a timer over the raft and a
 * title for the destination. The button and the timer read the rules anew in each late frame,
 * while the title is redrawn when the travel state changes. Pressing the button either pays energy
 * to speed up a slow trip or loads the island's scene behind a fade.
 */
#include "world/travel/TripWidgets.h"

#include "engine/base/Text.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "host/HostPorts.h"
#include "kit/Click.h"
#include "kit/FadeView.h"
#include "kit/SimpleUI.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/RaftTravelModule.h"
#include "services/analytics/AnalManager.h"
#include "world/map/AreaIsland.h"
#include "world/map/GlobalMapUI.h"
#include "world/travel/EnergyWidgets.h"
#include "world/travel/RaftMover.h"
#include "world/travel/TravelManager.h"

namespace mt {
namespace {

RaftTravelModule& Trip() { return Rules<RaftTravelModule>(); }

bool IsSlowTrip() { return Trip().GetIsTravel() && !Trip().GetIsFastTravel(); }

// The price falls with the time left. With 60 of 200 seconds left and a full price of 10, it is
// 0.3 * 10 = 3. With 5 seconds left, 0.25 rounds to 0 and is raised to 1, so finishing is never
// free. It needs a running trip, because the route is used without a test.
int PriceOfFinishingFast() {
    const Route& route = *Trip().TravelRoute();
    const float share = static_cast<float>(Trip().GetTimeLeft()) / static_cast<float>(route.Distance);
    return std::max(1, RoundToInt(share * static_cast<float>(route.EnergyNeeded)));
}

const Island& CurrentIsland() { return TravelManager::Instance()->GetCurrentIsland().Config(); }

// An island that is still under construction can be sailed to, but has no scene to enter.
bool CanGoAshore() { return !TravelManager::IsUnderWay() && CurrentIsland().SceneName != Island::UnderConstruction; }

// The statistics are stored before the fade begins, because the scene is loaded from the fade's
// callback. The scene's name is copied into that callback, which runs after this function has
// returned.
void GoAshore() {
    const Island& island = CurrentIsland();
    Rules<StatisticModule>().StoreStatitic(ActionType::Travel, island.Id, 1);
    Rules<StatisticModule>().StoreTempStats(TemporaryStats::IsDeadLastTime, "0");
    SimpleUI::PutOnTop<FadeView>().Show(
        2, [scene = island.SceneName] { Ports::Scenes->Load(scene); }, FadeType::FadeIn);
}

} // namespace

void OnIslandButtonUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_button));
    fields.Required(MT_FIELD(_enterPanel));
    fields.Required(MT_FIELD(_energyPanel));
    fields.Required(MT_FIELD(_textEnergyCounter));
}

void OnIslandButtonUI::OnCreate() { _button->onClick.Add(this, &OnIslandButtonUI::OnButtonClick); }

void OnIslandButtonUI::OnLateFrame() {
    const bool isEnergyActive = IsSlowTrip();
    // The button is hidden during a fast trip, and also between the end of the trip's time and the
    // raft's arrival on screen, when neither of its two actions is possible.
    _button->Owner().SetActive(isEnergyActive || CanGoAshore());
    _enterPanel->SetActive(!isEnergyActive);
    _energyPanel->SetActive(isEnergyActive);
    if (isEnergyActive) _textEnergyCounter->SetText(std::to_string(PriceOfFinishingFast()));
    const AreaIsland& island = TravelManager::Instance()->GetCurrentIsland();
    PinToMap(GetRect(), island.Owner().Position() + island.ButtonOffset());
}

// Asks for the state again instead of relying on what was last drawn, since a slow trip can end
// between the drawing and the press.
void OnIslandButtonUI::OnButtonClick() {
    PlayClick();
    if (IsSlowTrip())
        FinishFast();
    else if (CanGoAshore())
        GoAshore();
}

void OnIslandButtonUI::FinishFast() {
    // Worked out at the moment of the press, so it can be lower than the price last drawn. The
    // energy is read before SetFastTravel, so the analytics get the amount held before the trip
    // was made fast.
    const int price = PriceOfFinishingFast(), energy = Rules<EnergyModule>().GetCurrentEnergy();
    if (energy < price) return EnergyRecovery::Show();
    AnalManager::OnFastTravel(Trip().TravelRoute()->From, Trip().TravelRoute()->To, price, energy);
    // The raft needs no call of its own: it reads the total time in each frame and changes its
    // speed by itself.
    Trip().SetFastTravel(price);
}

void OnPlayerBoatUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_timerText));
    fields.Optional(MT_FIELD(_timerOffset));
}

void OnPlayerBoatUI::OnLateFrame() {
    const int64_t left = Trip().GetTimeLeft();
    // Minutes are not wrapped into hours: 3725 seconds read as 62:05. At rest the text is empty.
    _timerText->SetText(Trip().GetIsTravel() ? Format("{0:00}:{1:00}", left / 60, left % 60) : "");
    PinToMap(GetRect(), RaftMover::Instance()->Owner().Position() + _timerOffset);
}

void DestinationTitleUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_destinationTitle));
    fields.Required(MT_FIELD(_destinationName));
}

// From the start, once the scene's travel manager is there to name the island.
void DestinationTitleUI::OnStart() { _redraw.Watch(this, &DestinationTitleUI::Draw).On<RaftTravelStateChangedEvent>(); }

// The name comes from the same place in both cases, because the trip's destination becomes the
// current island on arrival. The title alone tells the two apart.
void DestinationTitleUI::Draw() {
    _destinationTitle->SetKey(Trip().GetIsTravel() ? "destination_title_key" : "current_island_title_key");
    _destinationName->SetKey(CurrentIsland().GetNameKey());
}

} // namespace mt
