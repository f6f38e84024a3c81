#include "hud/Components.h"

#include "engine/ui/Ui.h"
#include "hud/ActionButtons.h"
#include "hud/AimingIndicators.h"
#include "hud/Belongings.h"
#include "hud/DeadPopUp.h"
#include "hud/HUDView.h"
#include "hud/MenuButtons.h"
#include "hud/StatusWidgets.h"
#include "hud/notifications/NotifControllers.h"
#include "hud/notifications/NotificationsManager.h"
#include "hud/notifications/QuestNotification.h"
#include "hud/quests/HUDQuestManager.h"
#include "hud/quests/QuestManagerUI.h"
#include "hud/quests/QuestRows.h"
#include "ui/DamageShower.h"
#include "ui/FadeOutText.h"
#include "ui/LongInteractionUI.h"
#include "ui/ShowDamageUI.h"
#include "ui/hints/ModalBlockerUI.h"
#include "ui/hints/TouchHandlers.h"
#include "world/minimap/MiniMapMain.h"
#include "world/minimap/MiniMapReceiver.h"
#include "world/minimap/WayNotifier.h"

namespace mt {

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
    RegisterComponents<MiniMapMain, MiniMapReceiver, WayNotifier>();
}

} // namespace mt
