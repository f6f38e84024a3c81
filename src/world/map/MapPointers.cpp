/*
 * Shows the way to things on the map that are out of view, and marks the island where the player's
 * corpse lies. A pointer works out each late frame whether its target is on the screen, and if
 * not, stands at the edge and turns toward it. `GlobalMapPointerReciever` owns one pointer while
 * enabled; `DeathIndicator` keeps another in the global `Pointer`. `IslandPointerModifier` reads
 * that global after the indicator has run, so that an island never has both at once.
 */
#include "world/map/MapPointers.h"

#include "engine/base/Text.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Click.h"
#include "rules/world/IslandObjectsModule.h"
#include "rules/world/RaftTravelModule.h"
#include "world/map/AreaIsland.h"
#include "world/map/CameraMover.h"
#include "world/map/GlobalMapUI.h"
#include "world/travel/RaftMover.h"
#include "world/travel/TravelManager.h"

namespace mt {
namespace {

// Null when no island has that scene name; `DeathIndicator` then hides itself as if there were no
// corpse.
Ref<Node> IslandOfScene(std::string_view scene) {
    for (const Ref<AreaIsland>& island : TravelManager::Instance()->AllIslands())
        if (island->Config().SceneName == scene) return island->Owner();
    return {};
}

} // namespace

GlobalMapObjectPointer& GlobalMapObjectPointer::Get() {
    return Instantiate<GlobalMapObjectPointer>("UI/GlobalMapObjectPointer",
                                               GlobalMapUI::Instance()->GetOnMapUiTransform());
}

void GlobalMapObjectPointer::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_bottomLineOffset));
    fields.Required(MT_FIELD(_topLineOffset));
    fields.Required(MT_FIELD(_targetIcon));
    fields.Required(MT_FIELD(_root));
}

void GlobalMapObjectPointer::SetPointer(Node& target, SpritePtr sprite, Vec3 targetWorldOffset) {
    _buttonTarget = target;
    _targetWorldOffset = targetWorldOffset;
    _targetIcon->sprite = std::move(sprite);
    // The target's position is read at the tap, not here, so a target that has moved since is
    // still found.
    _root->onClick.Set(this, [this] { CameraMover::Instance()->SetPositionToMove(_buttonTarget->Position()); });
}

void GlobalMapObjectPointer::OnLateFrame() {
    if (!_buttonTarget) return;
    const Vec2 screen(Screen::Size());
    const Vec2 point(Camera::Main()->WorldToScreen(_buttonTarget->Position() + _targetWorldOffset));
    const float scale = Canvas::ScaleFactor();
    // The margins are in canvas units and the screen in pixels. With a scale of 2 and margins of
    // 50 all round, a 1920 by 1080 screen gives a band from (100, 100) to (1820, 980).
    const ScreenBox band{_bottomLineOffset * scale, screen - _topLineOffset * scale};
    // A target in sight needs no pointer, also in the band along the edges that the pointer keeps clear of.
    const bool inSight = glm::all(glm::greaterThanEqual(point, Vec2(0))) && glm::all(glm::lessThanEqual(point, screen));
    // Only the visible part is switched off. This component has to keep stepping to notice when
    // the target leaves the screen again.
    _root->Owner().SetActive(!inSight);
    if (inSight) return;
    // Clamping gives the nearest point of the band: with the band from (100, 100) to (1820, 980),
    // a target at (2500, 500) puts the pointer at (1820, 500).
    GlobalMapUI::Instance()->PlacePointer(GetRect(), glm::clamp(point, band.min, band.max), band, [&](Vec2 at) {
        GetRect().SetScreenPosition(at);
        // It turns to point outwards from where it stands, and its outline with it.
        const Vec2 outwards = at - screen / 2.0f;
        // The picture points down at a roll of 0, hence the added 90: below the centre the angle
        // is -90 and the roll 0, to the right of it the angle is 0 and the roll 90.
        const float roll = Degrees(std::atan2(outwards.y, outwards.x)) + 90;
        Owner().SetLocalAngles({0, 0, roll});
        // The opposite roll cancels the pointer's own, which keeps the icon upright.
        _targetIcon->Owner().SetLocalAngles({0, 0, -roll});
    });
}

void GlobalMapPointerReciever::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_icon));
    fields.Optional(MT_FIELD(_targetWorldOffset));
}

void GlobalMapPointerReciever::OnEnable() {
    _pointer = GlobalMapObjectPointer::Get();
    _pointer->SetPointer(Owner(), _icon, _targetWorldOffset);
}

void GlobalMapPointerReciever::OnDisable() {
    if (_pointer) _pointer->Remove();
}

void AimOnPlayerUI::OnCreate() {
    Owner().Require<Button>().onClick.Add(this, [] {
        PlayClick();
        CameraMover::Instance()->SetPositionToMove(RaftMover::Instance()->Owner().Position());
    });
}

void DeathIndicator::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_content));
    fields.Required(MT_FIELD(_timer));
    fields.Required(MT_FIELD(_deathIcon));
    fields.Optional(MT_FIELD(_offset));
}

void DeathIndicator::OnLateFrame() {
    const auto& islands = Rules<IslandObjectsModule>();
    const std::optional<PlayerDieInfo>& death = islands.GetDieInfo();
    const int left = death ? islands.GetSecondsForCorpAlive() : 0;
    // Without a death `left` is 0, so the condition also keeps `death` from being read while it is
    // empty.
    const Ref<Node> island = left > 0 ? IslandOfScene(death->IslandName) : nullptr;
    Ref<GlobalMapObjectPointer>& pointer = *Pointer;
    _content->SetActive(static_cast<bool>(island));
    if (!island) {
        if (pointer) pointer->Remove();
        return;
    }
    // 125 seconds show as 2:05. On the home island the time is not shown, though it must still be
    // above zero for the mark to appear.
    _timer->SetText(death->IslandName == HomeSceneName ? "∞" : Format("{0}:{1:00}", left / 60, left % 60));
    if (!pointer) (pointer = GlobalMapObjectPointer::Get())->SetPointer(*island, _deathIcon, {0, 3, 0});
    GlobalMapUI::Instance()->PlaceMark(
        GetRect(), Vec2(Camera::Main()->WorldToScreen(island->Position())) + _offset * Canvas::ScaleFactor());
}

void IslandPointerModifier::OnLateFrame() {
    const Ref<GlobalMapObjectPointer>& corpse = *DeathIndicator::Pointer;
    // Disabling the receiver removes its pointer and enabling it makes a new one. The search
    // includes inactive nodes so that the receiver is found in either state.
    if (const auto own = Owner().GetInChildren<GlobalMapPointerReciever>(Inactive::Include))
        own->SetEnabled(!corpse || corpse->GetTarget() != &Owner());
}

} // namespace mt
