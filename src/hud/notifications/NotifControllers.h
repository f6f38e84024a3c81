#pragma once

#include "kit/NotificationView.h"
#include "kit/Notifications.h"

namespace mt {

class QuestNotification;

/// A channel: it shows the notices of one type, on views that it makes once as its own children.
class INotifController : public Component {
public:
    void Declare(Fields& fields) override;

    NotifType Type() const { return _notifType; }
    virtual bool ShowsAny() const = 0;
    /// False when it cannot just now.
    virtual bool Show(const NotifSettings& settings) = 0;
    virtual void CancelAll() = 0;

protected:
    NotifType _notifType = NotifType::Default;
    NotificationViewData _notificationSettings;
    TemplatePath _view;
};

/// Text alone. While all its views are busy, a notice waits.
class LogNotificationsController : public INotifController {
public:
    void Declare(Fields& fields) override;

    bool ShowsAny() const override;
    bool Show(const NotifSettings& settings) override;
    void CancelAll() override;

protected:
    Ref<NotificationView> IdleView() const;

    std::vector<Ref<NotificationView>> _notifications;

private:
    void OnCreate() override;

    int _notificationsCacheCount = 3;
};

/// Text and icon. While all its views are busy, a notice takes over the first.
class SmallLogNotificationsController : public LogNotificationsController {
public:
    bool Show(const NotifSettings& settings) override;
};

class QuestNotificationsController : public INotifController {
public:
    bool ShowsAny() const override;
    bool Show(const NotifSettings& settings) override;
    void CancelAll() override;

private:
    void OnCreate() override;

    Ref<QuestNotification> _questNotification;
};

} // namespace mt
