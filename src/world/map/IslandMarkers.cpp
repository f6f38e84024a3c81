/*
 * Builds the buttons that stand over islands on the map's screen and keeps them there. `Create`
 * instantiates a template, hands it its target and island, and lets the subclass fill in its
 * content through `Show`; after that each late frame pins the marker over its world point again. A
 * tap glides the camera to the target, and first opens the trip canvas if the island can be
 * travelled to. `RandomIslandTimer` ties the life of a countdown marker to its own enabled state.
 */
#include "world/map/IslandMarkers.h"

#include "engine/base/Text.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Click.h"
#include "rules/world/RandomIslandsGeneratorModule.h"
#include "world/map/AreaIsland.h"
#include "world/map/CameraMover.h"
#include "world/map/GlobalMapUI.h"
#include "world/travel/TravelManager.h"

namespace mt {

Node& IslandMarker::Create(std::string_view path, AreaIsland& island, Node& target, Vec3 addedOffset) {
    auto& marker = Instantiate<IslandMarker>(path, GlobalMapUI::Instance()->GetOnMapUiTransform());
    marker.Owner().SetAsFirstSibling();
    marker.Owner().Require<Button>().onClick.Add(&marker, &IslandMarker::OnClick);
    marker._buttonTarget = target;
    marker._currentIsland = island;
    // Added to the template's own offset rather than replacing it, so both shift the marker.
    marker._offset += addedOffset;
    marker.Show(island);
    return marker.Owner();
}

void IslandMarker::Declare(Fields& fields) { fields.Optional(MT_FIELD(_offset)); }

void IslandMarker::OnLateFrame() {
    if (_buttonTarget) PinToMap(GetRect(), Spot());
}

void IslandMarker::OnClick() {
    PlayClick();
    if (_currentIsland->CanTravel()) TravelManager::Instance()->ShowStartTripInformationCanvas(_currentIsland->nameKey);
    CameraMover::Instance()->SetPositionToMove(_buttonTarget->Position());
}

void OnIslandIcon::Declare(Fields& fields) {
    IslandMarker::Declare(fields);
    fields.Required(MT_FIELD(_image));
    fields.Required(MT_FIELD(_name));
    fields.Required(MT_FIELD(_images));
}

void OnIslandIcon::Show(const AreaIsland& island) {
    // Difficulty counts from 1 and the list from 0, so difficulty 3 takes `_images[2]`. A
    // difficulty outside the list makes `at` throw.
    _image->sprite = _images.at(static_cast<size_t>(island.Config().Difficult - 1));
    _name->SetKey(island.Config().GetNameKey());
}

void OnSpecialIslandIcon::Declare(Fields& fields) {
    IslandMarker::Declare(fields);
    fields.Required(MT_FIELD(_name));
}

void OnSpecialIslandIcon::Show(const AreaIsland& island) { _name->SetKey(island.Config().GetNameKey()); }

void OnIslandTimer::Declare(Fields& fields) {
    IslandMarker::Declare(fields);
    fields.Required(MT_FIELD(_text));
}

void OnIslandTimer::Show(const AreaIsland& island) {
    // The key is captured by value because the ticks go on after the `island` reference has gone
    // out of scope.
    Every(0.1f, [this, id = island.nameKey] {
        const int left = std::max(0, Rules<RandomIslandsGeneratorModule>().GetTimeLeft(id));
        // 3725 seconds give 01:02:05. Hours do not wrap at a day: 90000 seconds give 25:00:00.
        _text->SetText(Format("{0:00}:{1:00}:{2:00}", left / 3600, left / 60 % 60, left % 60));
    });
}

void RandomIslandTimer::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_timerPrefab));
    fields.Optional(MT_FIELD(_timerOffsetPos));
}

void RandomIslandTimer::OnEnable() {
    _currentTimer = IslandMarker::Create(_timerPrefab, *Owner().GetInParents<AreaIsland>(), Owner(), _timerOffsetPos);
}

void RandomIslandTimer::OnDisable() {
    // The marker hangs under the map's screen and not under this node, so it has to be destroyed
    // by hand.
    if (_currentTimer) _currentTimer->Destroy();
}

} // namespace mt
