/*
 * Registers the HUD's component types through one call, grouped by theme. The types are template
 * arguments, so the headers that define them are included here, and a new HUD component needs both
 * its header and its name added.
 */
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

namespace mt {

// Structs such as CrosshairPart are not listed, because they are not components: the component
// that holds them declares them as fields. BadgeButton is left out as well, being only the base of
// the craft, quest and shop buttons.
void RegisterHudComponents() {
    RegisterComponents<DeadPopUp, HUDView, LevelUiInitializer>();
    RegisterComponents<BodyStatusShower, DehydratedAndHungerChecker, HealthIndicator, ImpactIndicator, XPIndicator>();
    RegisterComponents<AimingIndicators, RangeCrosshairUI>();
    RegisterComponents<AutoHarvestUI, HUDCrutch, InteractionImageSwitcher, SitStandButton>();
    RegisterComponents<BlackMarksShower, FastUsageButton, MainWeaponView, MoneyShower>();
    RegisterComponents<CraftButton, InventoryButton, QuestButton, SettingsButton, ShopButton>();
    RegisterComponents<LogNotificationsController, NotificationsManager, QuestNotification,
                       QuestNotificationsController, QuestRewardItem, SmallLogNotificationsController>();
    RegisterComponents<QuestActionButtonUI, QuestConditionUI, QuestHintPanelUI, QuestHintTouchHandler, QuestInfoIU,
                       QuestItem, QuestManagerUI>();
    RegisterComponents<HUDQuestManager, QuestCompletedUI, QuestConditionHUD>();
}

} // namespace mt
