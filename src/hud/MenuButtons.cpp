/*
 * Opens the menu screens from their HUD buttons and keeps the badges that count what waits there.
 * The derived buttons work out a number, and `BadgeButton::ShowCount` alone turns it into a badge.
 * The shop and craft buttons recount on events, the shop also every second, while the quest button
 * runs on a timer alone. That timer also checks the active quests for completion, which `Tap`
 * relies on when it decides whether to collect a reward.
 */
#include "hud/MenuButtons.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "hud/quests/QuestManagerUI.h"
#include "kit/Click.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/economy/DailyRewardsModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/ShopModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/player/SkillpointsModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/quests/QuestModule.h"
#include "screens/craft/CraftView.h"
#include "screens/inventory/InventoryView.h"
#include "screens/purchases/StoreManager.h"
#include "screens/settings/SettingsUI.h"
#include "screens/shop/ShopManagerUI.h"
#include "services/analytics/AnalManager.h"

namespace mt {

void SettingsButton::OnCreate() {
    Owner().Require<Button>().onClick.Add(this, [] {
        SimpleUI::Show<SettingsUI>();
        AnalManager::OnSettingsOpen();
        PlayClick();
    });
}

void InventoryButton::OnCreate() {
    Owner().Require<Button>().onClick.Add(this, [] {
        SimpleUI::GetOrCreate<InventoryView>().ShowWtihPlayerDoll();
        AnalManager::OnInventoryOpen();
        PlayClick();
    });
}

void BadgeButton::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_notifyGameObject));
    fields.Optional(MT_FIELD(_countOfNotif));
}

void BadgeButton::ShowCount(int count) {
    // Both badge fields are optional. With either one unset the count is dropped, and the button
    // still works.
    if (!_notifyGameObject || !_countOfNotif) return;
    _notifyGameObject->SetActive(count > 0);
    _countOfNotif->SetText(std::to_string(count));
}

void ShopButton::OnCreate() {
    Owner().Require<Button>().onClick.Add(this, [] {
        SimpleUI::Show<ShopManagerUI>();
        PlayClick();
    });
    // Of purchases only those of ads, and of steps only the tutorial's end, change the count; a count costs little. An
    // ad comes back, and an offer ends, with time alone.
    _recount.Watch(this, &ShopButton::Recount)
        .On<MailStorageUpdatedEvent>()
        .On<PurchaseElementEvent>()
        .On<SetStepEvent>()
        .EverySecond();
}

void ShopButton::Recount() {
    int count = static_cast<int>(Rules<MailStorageModule>().GetAllItems().size());
    // Goods for a video join the count only once the tutorial is completed; mail counts from the
    // start. With 2 mails, 1 video and 3 active offers, of which one is both in the shop and found
    // in the store, the badge shows 4.
    if (Rules<TutorialModule>().IsTutorialCompleted()) count += Rules<ShopModule>().GetAvailableAdsCount();
    // An offer counts only while the store sells it, as the shop shows it only then.
    for (const std::string& id : Rules<SpecialOfferModule>().GetActveOffersIds()) {
        const auto& offer = Definitions::Require<SpecialOfferConfig>(id);
        if (offer.InShop && StoreManager::Find(offer.InappID)) ++count;
    }
    ShowCount(count);
}

void CraftButton::OnCreate() {
    _recount.Watch(this, &CraftButton::Recount).On<SkillPointsUpdateEvent>();
    Owner().Require<Button>().onClick.Add(this, [] {
        SimpleUI::Show<CraftView>();
        AnalManager::OnCraftOpen();
        PlayClick();
    });
}

void CraftButton::Recount() { ShowCount(Rules<SkillpointsModule>().GetPoints()); }

// The base must declare its own fields too, or the badge would be left unset and `ShowCount` would
// do nothing.
void QuestButton::Declare(Fields& fields) {
    BadgeButton::Declare(fields);
    fields.Optional(MT_FIELD(_takeRewardOnTap));
}

void QuestButton::Tap() {
    auto& quests = Rules<QuestModule>();
    const Quest* tracked = quests.GetTrackedQuest();
    // The order matters: `tracked` may be null, so it is tested before its `QuestId` is read. When
    // any part fails, including a quest that is not yet completed, the tap opens the window.
    if (_takeRewardOnTap && tracked && quests.GetQuestState(QuestParameterType::IsCompleted, tracked->QuestId)) {
        quests.CollectReward(tracked->QuestId);
    } else {
        SimpleUI::Show<QuestManagerUI>();
        // Reports how many quests are active, not the number on the badge, which counts the unseen
        // ones.
        AnalManager::OnQuestOpen(static_cast<int>(quests.GetActiveQuests().size()));
    }
    PlayClick();
}

void QuestButton::OnStart() {
    Owner().Require<Button>().onClick.Add(this, &QuestButton::Tap);
    Every(1, [this] { UpdateNotifCounter(); });
}

// Does two jobs in one walk over the active quests: it counts those not yet seen and has each one
// checked for completion, seen or not. Stopping the timer or leaving the walk early would
// therefore hold back completions as well as the badge.
void QuestButton::UpdateNotifCounter() {
    auto& quests = Rules<QuestModule>();
    int count = 0;
    for (const Quest* quest : quests.GetActiveQuests()) {
        if (!quests.GetQuestState(QuestParameterType::IsSeen, quest->QuestId)) ++count;
        quests.CheckQuestCompleted(*quest);
    }
    // A due daily reward adds one, so 2 unseen quests and a due reward show 3.
    if (Rules<DailyRewardsModule>().TimeToNextReward() == 0) ++count;
    ShowCount(count);
}

} // namespace mt
