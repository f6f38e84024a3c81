/*
 * Polls the game in every frame to keep the action buttons in step with what the player can do,
 * instead of listening for events. HUDCrutch and InteractionImageSwitcher both read
 * `AbstractInteraction::CurrentSelected`, one to choose between two buttons and the other to
 * choose an icon. SitStandButton and AutoHarvestUI look their component up with `FindOnPlayer`,
 * sit the frame out when there is none, and act on the release of a named CustomButton.
 */
#include "hud/ActionButtons.h"

#include "actors/harvest/PlayerAutoHarvester.h"
#include "actors/input/CustomButton.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/player/Player.h"
#include "engine/ui/Ui.h"

namespace mt {

void HUDCrutch::Declare(Fields& fields) {
    fields.Optional("_ScrollSpeed", _scrollSpeed);
    fields.Required(MT_FIELD(_attackButton));
    fields.Required(MT_FIELD(_interactionButton));
}

void HUDCrutch::OnLateFrame() {
    const bool canInteract = static_cast<bool>(*AbstractInteraction::CurrentSelected);
    Offer(*_attackButton, !canInteract);
    Offer(*_interactionButton, canInteract);
}

// Moves the alpha by a share of what is left, so it slows as it nears 1 or 0.4. At speed 5 and 60
// frames a second that share is 5/60, a twelfth.
void HUDCrutch::Offer(Image& button, bool applies) const {
    // The tutorial puts a button away by not drawing it.
    if (button.drawn) button.touchable = applies;
    float& alpha = button.GetRect().alpha;
    alpha = Lerp(alpha, applies ? 1 : 0.4f, Time::Delta() * _scrollSpeed);
}

void InteractionImageSwitcher::InteractionImage::Declare(Fields& fields) {
    fields.Required("_InteractionType", _interactionType);
    fields.Required(MT_FIELD(_interactionSprite));
}

void InteractionImageSwitcher::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_defaultInteraction));
    fields.Required(MT_FIELD(_interactionImages));
    fields.Required(MT_FIELD(_interactionImage));
}

void InteractionImageSwitcher::OnFrame() {
    // The default goes in first, so it stays when nothing is selected or no entry has the type. Of
    // two entries with one type the later wins, since the loop runs on.
    _interactionImage->sprite = _defaultInteraction;
    const Ref<AbstractInteraction> selected = *AbstractInteraction::CurrentSelected;
    if (!selected) return;
    for (const InteractionImage& image : _interactionImages)
        if (image._interactionType == selected->_currentIconInteraction)
            _interactionImage->sprite = image._interactionSprite;
}

void SitStandButton::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_sit));
    fields.Required(MT_FIELD(_stand));
}

void SitStandButton::OnFrame() {
    using enum FirstPersonControl::MoveStyle;
    if (!FindOnPlayer(_firstPersonControl)) return;
    FirstPersonControl& body = *_firstPersonControl;
    // Run turns to Crouch, and any other style to Run. The two faces are set after this, so they
    // match the new style in the same frame.
    if (CustomButton::Named("Sit").GetButtonUp()) body.SetMoveStyle(body.CurrentMoveStyle() == Run ? Crouch : Run);
    _sit->SetActive(body.CurrentMoveStyle() == Run);
    _stand->SetActive(body.CurrentMoveStyle() != Run);
}

void AutoHarvestUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_rotationImage));
    fields.Optional(MT_FIELD(_rotationSpeed));
}

void AutoHarvestUI::OnFrame() {
    if (!FindOnPlayer(_playerHarvester)) return;
    if (CustomButton::Named("AutoHarvest").GetButtonUp()) _playerHarvester->SetEnabled(!_playerHarvester->IsEnabled());
    // While the harvester is off the image keeps the angle it stopped at. At a speed of 3 a full
    // turn takes 120 seconds.
    if (_playerHarvester->IsEnabled())
        _rotationImage->SetLocalAngles(_rotationImage->LocalAngles() + Vec3(0, 0, _rotationSpeed * Time::Delta()));
}

} // namespace mt
