/*
 * Opens and closes build mode and moves the HUD between its two layouts. SetState switches the
 * site's grid, the joystick and both tabs at once, while OnFrame lets the visible slide catch up
 * through _progress. The building site is looked up again on enabling and on each scene change,
 * and the player's detector on each attempt to open. The detector also learns from here whether
 * the player is upgrading, destroying or doing neither.
 */
#include "world/building/menu/BuildingShower.h"

#include "actors/input/CustomJoyStick.h"
#include "actors/interactions/InteractionDetector.h"
#include "actors/player/Player.h"
#include "engine/ui/Ui.h"
#include "kit/Notifications.h"
#include "kit/minimap/WayNotifier.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"
#include "world/building/Building.h"
#include "world/building/menu/BuildManager.h"
#include "world/building/menu/BuildWidgets.h"
#include "world/building/menu/FurnManager.h"

namespace mt {
namespace {

constexpr float ShowPanelDistance = 25;
constexpr float WaySeconds = 5;

} // namespace

void BuildingShower::Slide::Declare(Fields& fields) {
    fields.Required(MT_FIELD(rect));
    fields.Required(MT_FIELD(away));
}

void BuildingShower::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_joystick));
    fields.Required(MT_FIELD(_buildButton));
    fields.Required(MT_FIELD(_buildManager));
    fields.Required(MT_FIELD(_furnManager));
    fields.Optional(MT_FIELD(_estimatedTime));
    fields.Required(MT_FIELD(_panel));
    fields.Required(MT_FIELD(_usualParts));
    fields.Required(MT_FIELD(UpgradeUI));
    fields.Required(MT_FIELD(DeleteUI));
}

void BuildingShower::OnCreate() {
    *Current = this;
    // The template positions are recorded before anything slides, since SetProgress computes each
    // place from them.
    _panel.home = _panel.rect->position;
    for (Slide& part : _usualParts) part.home = part.rect->position;
    Scene::Changed().Add(this, &BuildingShower::FindSite);
}

void BuildingShower::OnDisable() {
    Hide();
    // No frame will finish the slide once this is disabled, so the layout jumps straight back to
    // normal play.
    SetProgress(0);
}

void BuildingShower::FindSite() {
    // Hides while _site is still the old one, so that its grid is the one switched off.
    Hide();
    _site = Scene::Find<Building>();
    _buildButton->SetActive(static_cast<bool>(_site));
}

void BuildingShower::ShowOrHide() {
    if (_state == BuildingUIState::Show) return Hide();
    FindOnPlayer(_interactionDetector);
    if (IsTooFar()) return ShowWay();
    SetState(BuildingUIState::Show);
}

void BuildingShower::SetState(BuildingUIState state) {
    // Setting the current state again does nothing, so Hide can be called freely, and the
    // analytics event is sent only on a change.
    if (std::exchange(_state, state) == state) return;
    const bool isShown = state == BuildingUIState::Show;
    if (_site) _site->ShowGrid(isShown);
    if (_interactionDetector) _interactionDetector->SetInteractionType(InteractionType::Default);
    // The whole HUD may be on its way out.
    if (!IsAlive()) return;
    _joystick->SetNewType(isShown ? 1 : 0);
    _buildManager->SetEnabled(isShown);
    _furnManager->SetEnabled(isShown);
    AnalManager::OnBuildShow(isShown);
}

void BuildingShower::OnFrame() {
    // Runs before isShown is read, so the slide back begins in the same frame.
    if (_state == BuildingUIState::Show && IsTooFar()) Hide();
    const bool isShown = _state == BuildingUIState::Show;
    if (const float goal = isShown ? 1 : 0; _progress != goal)
        SetProgress(MoveTowards(_progress, goal, Time::Delta() / _estimatedTime));

    if (!isShown || !_interactionDetector) return;
    using enum InteractionType;
    _interactionDetector->SetInteractionType(UpgradeUI->IsLive() ? Upgrade : DeleteUI->IsLive() ? Destroy : Default);
}

void BuildingShower::SetProgress(float progress) {
    _progress = progress;
    // Easing softens both ends: a progress of 0.25 gives 0.15625, and 0.5 gives 0.5. The usual
    // parts leave by that share while the panel covers the rest of its way in.
    const float eased = SmoothStep(0, 1, progress);
    for (const Slide& part : _usualParts) part.rect->position = part.home + part.away * eased;
    _panel.rect->position = _panel.home + _panel.away * (1 - eased);
    _panel.rect->Owner().SetActive(progress > 0);
}

bool BuildingShower::IsTooFar() const {
    // False when the site or the detector is missing, so ShowWay, reached only when this is true,
    // can use both without a test.
    return _site && _interactionDetector &&
           glm::distance(_interactionDetector->Owner().Position(), _site->Owner().Position()) > ShowPanelDistance;
}

void BuildingShower::ShowWay() {
    if (!_wayNotifObj) _wayNotifObj = WayNotifier::Create();
    _wayNotifObj->ShowWay(_interactionDetector->Owner().Position(), _site->Owner().Position(), WaySeconds, false);
    Notifications::Add({.Text = Localize("goto_buildingSite"), .NotifType = NotifType::Big});
}

void ShowHideBuildButton::OnCreate() {
    Owner().Require<Button>().onClick.Add(this, [this] { _buildingShower->ShowOrHide(); });
}

} // namespace mt
