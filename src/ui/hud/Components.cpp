/*
 * Registers the component classes of the in-game HUD with the engine, grouped by what they serve:
 * the main view and popups, body indicators, aiming, action widgets, belongings, menu buttons,
 * notifications, hints, and the quest views. It runs straight through and keeps no state of its
 * own; the grouping is for the reader, as each call takes its classes as template arguments.
 */
#include "ui/hud/Components.h"

#include "engine/ui/Ui.h"
#include "ui/hints/ModalBlockerUI.h"
#include "ui/hints/TouchHandlers.h"
#include "ui/hud/ActionButtons.h"
#include "ui/hud/AimingIndicators.h"
#include "ui/hud/Belongings.h"
#include "ui/hud/DamageShower.h"
#include "ui/hud/DeadPopUp.h"
#include "ui/hud/FadeOutText.h"
#include "ui/hud/HUDView.h"
#include "ui/hud/LongInteractionUI.h"
#include "ui/hud/MenuButtons.h"
#include "ui/hud/ShowDamageUI.h"
#include "ui/hud/StatusWidgets.h"
#include "ui/notifications/NotifControllers.h"
#include "ui/notifications/NotificationsManager.h"
#include "ui/notifications/QuestNotification.h"
#include "ui/quests/HUDQuestManager.h"
#include "ui/quests/QuestManagerUI.h"
#include "ui/quests/QuestRows.h"

namespace mt {

// A new HUD component needs its header included above and its name in one of these lists. Names
// are kept in alphabetical order within a call, which makes a missing or doubled one easy to spot.
void RegisterHudComponents() {
    RegisterComponents<DeadPopUp, HUDView, LevelUiInitializer, LongInteractionUI, ShowDamageUI>();
    RegisterComponents<BodyStatusShower, DehydratedAndHungerChecker, FadeOutText, HealthIndicator, ImpactIndicator,
                       XPIndicator>();
    RegisterComponents<AimingIndicators, DamageShower, RangeCrosshairUI>();
    RegisterComponents<AutoHarvestUI, HUDCrutch, InteractionImageSwitcher, SitStandButton>();
    RegisterComponents<BlackMarksShower, FastUsageButton, MainWeaponView, MoneyShower>();
    RegisterComponents<CraftButton, InventoryButton, QuestButton, SettingsButton, ShopButton>();
    RegisterComponents<LogNotificationsController, NotificationView, NotificationsManager, QuestNotification,
                       QuestNotificationsController, QuestRewardItem, SmallLogNotificationsController>();
    RegisterComponents<CustomButtonTouchHandler, HintTouchHandler, HintView, ImmediateHintTouch, ModalBlockerUI,
                       ScrollRectMover>();
    RegisterComponents<QuestActionButtonUI, QuestConditionUI, QuestHintPanelUI, QuestHintTouchHandler, QuestInfoIU,
                       QuestItem, QuestManagerUI>();
    RegisterComponents<HUDQuestManager, QuestCompletedUI, QuestConditionHUD>();
}

} // namespace mt
