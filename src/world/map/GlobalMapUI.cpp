#include "world/map/GlobalMapUI.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "host/Game.h"
#include "rules/world/RaftTravelModule.h"
#include "world/map/AreaIsland.h"
#include "world/travel/EnergyWidgets.h"
#include "world/travel/StartTripUI.h"
#include "world/travel/TravelManager.h"

namespace mt {

void GlobalMapUI::Declare(Fields& fields) {
    fields.Required("_energyButton", _energyButton);
    fields.Required("_startTripUi", _startTripUi);
    fields.Required("_onMapUi", _onMapUi);
}

void GlobalMapUI::OnStart() {
    TravelManager::Instance().onTripCanStart.Add(this, &GlobalMapUI::ShowTripPanel);
    _energyButton->onClick.Add(this, EnergyRecovery::Show);
}

void GlobalMapUI::ShowTripPanel(const AreaIsland& island, const Route* route, const Island& islandConfig) {
    if (island.nameKey == Rules<RaftTravelModule>().GetFromTravel()) return;
    if (!route) throw Error("no route leads to {}", island.nameKey);
    _startTripUi->ShowStartTripPanel(*route, islandConfig);
}

void PinToMap(Rect& rect, Vec3 point) { rect.SetScreenPosition(Vec2(Camera::Main()->WorldToScreen(point))); }

} // namespace mt
