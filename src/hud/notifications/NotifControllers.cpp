/*
 * Each channel makes its views once under its own node and then reuses them, so showing a notice
 * creates nothing. Show answers whether the channel took the notice; NotificationsManager leaves a
 * refused one in its queue and offers it again. The log channels look for the first idle view in a
 * pool, while the quest channel has a single view.
 */
#include "hud/notifications/NotifControllers.h"

#include "hud/notifications/QuestNotification.h"

namespace mt {

void INotifController::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_notifType));
    fields.Optional(MT_FIELD(_notificationSettings));
    fields.Required(MT_FIELD(_view));
}

void LogNotificationsController::Declare(Fields& fields) {
    INotifController::Declare(fields);
    fields.Optional(MT_FIELD(_notificationsCacheCount));
    // The small log channel relies on this minimum: it takes the first view of the pool without a
    // look at the size.
    fields.Check(_notificationsCacheCount >= 1, "_notificationsCacheCount", "must be at least 1");
}

void LogNotificationsController::OnCreate() {
    for (int i = 0; i < _notificationsCacheCount; ++i)
        _notifications.emplace_back(Instantiate<NotificationView>(_view, Ref(Owner())));
}

bool LogNotificationsController::ShowsAny() const {
    return std::ranges::any_of(_notifications, [](const auto& view) { return view->IsShowing(); });
}

Ref<NotificationView> LogNotificationsController::IdleView() const {
    const auto idle = std::ranges::find_if(_notifications, [](const auto& view) { return !view->IsShowing(); });
    return idle != _notifications.end() ? *idle : nullptr;
}

bool LogNotificationsController::Show(const NotifSettings& settings) {
    const Ref<NotificationView> view = IdleView();
    if (!view) return false;
    view->Show(_notificationSettings, settings.Text);
    return true;
}

void LogNotificationsController::CancelAll() {
    for (const Ref<NotificationView>& view : _notifications) view->Cancel();
}

bool SmallLogNotificationsController::Show(const NotifSettings& settings) {
    if (!Owner().IsActive()) return false;
    // With three views all showing, a fourth notice replaces the text in the first, and a fifth
    // does so again. A busy pool is thus no reason to refuse here.
    const Ref<NotificationView> idle = IdleView();
    (idle ? idle : _notifications.front())->Show(_notificationSettings, settings.Text, settings.Sprite);
    return true;
}

void QuestNotificationsController::OnCreate() {
    _questNotification = Instantiate<QuestNotification>(_view, Ref(Owner()));
}

bool QuestNotificationsController::ShowsAny() const { return _questNotification->IsShowing(); }

bool QuestNotificationsController::Show(const NotifSettings& settings) {
    if (ShowsAny() || !Owner().IsActive()) return false;
    // A notice of this type must carry a quest, since it is dereferenced here.
    _questNotification->Show(_notificationSettings, *settings.Quest, settings.TitleLocalizationKey);
    return true;
}

void QuestNotificationsController::CancelAll() { _questNotification->Cancel(); }

} // namespace mt
