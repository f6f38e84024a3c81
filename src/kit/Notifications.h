#pragma once

#include <deque>
#include <string>

#include "engine/base/Global.h"
#include "engine/ui/Forward.h"

namespace mt {

struct Quest;

/// Selects the channel that shows a notice.
enum class NotifType { Default, Small, Big, QuestCompleted };

struct NotifSettings {
    /// Already localized.
    std::string Text;
    SpritePtr Sprite;
    mt::NotifType NotifType = NotifType::Default;

    // For `QuestCompleted`. The quest is a copy, because the queue outlasts a full reload.
    std::shared_ptr<const mt::Quest> Quest;
    std::string TitleLocalizationKey;
};

/// The notices that wait for a calm moment, in which `NotificationsManager` shows them one by one.
struct Notifications {
    static inline Global<std::deque<NotifSettings>> Queue;

    static void Add(NotifSettings log) { Queue->push_back(std::move(log)); }
    /// A small notice, already localized.
    static void Notify(std::string text, SpritePtr icon = {}) {
        Add({std::move(text), std::move(icon), NotifType::Small});
    }
};

} // namespace mt
