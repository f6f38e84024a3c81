/*
 * Slides a notice in, holds it and fades it out with three animations started together. `Show`
 * restarts everything, even in the middle of a notice, and `Cancel` cuts it short.
 */
#include "kit/NotificationView.h"

#include "engine/ui/Ui.h"

namespace mt {

void NotificationViewData::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(ShowTime));
    fields.Optional(MT_FIELD(DelayTime));
    fields.Optional(MT_FIELD(HideTime));
    fields.Optional(MT_FIELD(MovementTime));
    fields.Optional(MT_FIELD(MovementStartPos));
    // Otherwise the fade-out would begin while the fade-in still drives the same alpha. With the
    // defaults the notice is opaque from 0.25 s to 2.5 s and gone at 2.9 s.
    fields.Check(DelayTime > ShowTime, "DelayTime", "must be longer than ShowTime");
}

void NotificationView::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_transformToMove));
    fields.Required(MT_FIELD(_label));
    fields.Optional(MT_FIELD(_icon));
}

void NotificationView::OnCreate() {
    if (!_transformToMove) _transformToMove = Owner().GetOrAdd<Rect>();
    _transformToMove->alpha = 0;
}

void NotificationView::Show(const NotificationViewData& data, std::string_view text, const SpritePtr& icon) {
    Owner().SetActive(true);
    // The old fade-out must not live on, since its end would clear `_isShowing` for the new
    // notice.
    StopAnimations();
    _isShowing = true;
    _label->SetText(text);
    if (_icon) {
        _icon->sprite = icon;
        _icon->Owner().SetActive(icon != nullptr);
    }

    const auto fade = [this](float alpha) { _transformToMove->alpha = alpha; };
    const auto move = [this](Vec2 position) { _transformToMove->position = position; };
    fade(0);
    move(data.MovementStartPos);
    _animations = {
        Animate(0.0f, 1.0f, data.ShowTime, fade).With(Ease::Out),
        Animate(data.MovementStartPos, Vec2(0), data.MovementTime, move).With(Ease::Out),
        Animate(1.0f, 0.0f, data.HideTime, fade).Delayed(data.DelayTime).Then([this] { _isShowing = false; }),
    };
}

void NotificationView::Cancel() {
    // Does nothing once the notice has faded out by itself; the node then stays active with an
    // alpha of 0.
    if (!std::exchange(_isShowing, false)) return;
    StopAnimations();
    _transformToMove->alpha = 0;
    _transformToMove->position = {};
    Owner().SetActive(false);
}

void NotificationView::StopAnimations() {
    // Qualified with `mt::`, since the member `Cancel` would otherwise hide the free function.
    for (const Ref<Task>& animation : _animations) mt::Cancel(animation);
}

} // namespace mt
