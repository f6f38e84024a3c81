#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "kit/RedrawOnChange.h"

namespace mt {

class SettingsButton : public Component {
private:
    void OnCreate() override;
};

class InventoryButton : public Component {
private:
    void OnCreate() override;
};

/// A button, perhaps with a badge that counts what waits on its screen.
class BadgeButton : public Component {
public:
    void Declare(Fields& fields) override;

protected:
    /// At 0 the badge is hidden.
    void ShowCount(int count);

private:
    Ref<Node> _notifyGameObject;
    Ref<Label> _countOfNotif;
};

/// Counts the mail, the goods to be had for a video, and the offers.
class ShopButton : public BadgeButton {
private:
    void OnCreate() override;
    void Recount();

    RedrawOnChange _recount;
};

/// Counts the unspent skill points.
class CraftButton : public BadgeButton {
private:
    void OnCreate() override;
    void Recount();

    RedrawOnChange _recount;
};

/// Counts the unseen quests and a daily reward that is due. Its count is also what finds quests completed.
class QuestButton : public BadgeButton {
public:
    void Declare(Fields& fields) override;

private:
    void OnStart() override;
    void UpdateNotifCounter();
    void Tap();

    /// A tap collects the tracked quest's reward, if that is due, instead of opening the window.
    bool _takeRewardOnTap = false;
};

} // namespace mt
