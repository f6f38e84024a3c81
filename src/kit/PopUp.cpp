/*
 * Slides a window's panel along a curve and dims the screen behind it. `ShowWindow` and
 * `DisableWindow` only set the direction and restart the clock; `Slide` then moves things each
 * frame, and `Place` turns a share from 0 (hidden) to 1 (shown) into a position and a dim.
 */
#include "kit/PopUp.h"

#include "engine/ui/Image.h"

namespace mt {
namespace {

constexpr float DimAlpha = 0.75f;

} // namespace

void PoUpSettings::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(PanelToMove));
    fields.Optional(MT_FIELD(BackgroundImage));
    fields.Optional(MT_FIELD(DestroyAtEnd));
    fields.Optional(MT_FIELD(DisableAtEnd));
    fields.Optional(MT_FIELD(ShowPos));
    fields.Optional(MT_FIELD(HidePos));
    fields.Optional(MT_FIELD(BetweenPos));
}

void PopUp::OnStart() {
    const Ref<Node> panel = Owner().Find("Panel"), dim = Owner().Find("Dim");
    // A panel or image named in the settings wins over the children found by name.
    if (!_popUpSettings.PanelToMove && panel) _popUpSettings.PanelToMove = panel->Get<Rect>();
    if (!_popUpSettings.BackgroundImage && dim) _popUpSettings.BackgroundImage = dim->Get<Image>();
    if (!_popUpSettings.PanelToMove) Log::Error("Panel To PopUp menu name {} do not set", Owner().Name());
    Place(0);
}

// A window that is switched off from outside counts as closed, so that it can be shown again.
void PopUp::OnDisable() {
    _state = PopUpState::Hide;
    // An infinite time means that no slide is running, so `Slide` returns at once.
    _time = Infinity;
    Place(0);
}

void PopUp::ShowWindow() {
    if (IsShowing()) return;
    Owner().SetActive(true);
    _time = 0;
    _state = PopUpState::Show;
}

void PopUp::DisableWindow() {
    if (!IsShowing()) return;
    _time = 0;
    _state = PopUpState::Hide;
}

void PopUp::DontDestroyOrDisable() { _popUpSettings.DestroyAtEnd = _popUpSettings.DisableAtEnd = false; }

void PopUp::Slide() {
    if (!_popUpSettings.PanelToMove || _time >= EstimatedTime) return;
    _time += Time::Delta();
    const float share = Clamp01(_time / EstimatedTime);
    Place(IsShowing() ? share : 1 - share);
    // Reached past this point only on the frame that completes a hide, because the check at the
    // top stops later calls.
    if (IsShowing() || _time < EstimatedTime) return;
    if (_popUpSettings.DisableAtEnd) Owner().SetActive(false);
    if (_popUpSettings.DestroyAtEnd) Owner().Destroy();
}

// A quadratic curve from `HidePos` to `ShowPos`. With the default positions, halfway gives y =
// -620 and 70 from the inner blends, and so -275 for the panel, with the dim at 0.375.
void PopUp::Place(float shown) {
    const PoUpSettings& s = _popUpSettings;
    if (s.PanelToMove)
        s.PanelToMove->position =
            Lerp(Lerp(s.HidePos, s.BetweenPos, shown), Lerp(s.BetweenPos, s.ShowPos, shown), shown);
    if (s.BackgroundImage) s.BackgroundImage->color = Color::Black.WithAlpha(DimAlpha * shown);
}

} // namespace mt
