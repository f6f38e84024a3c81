/*
 * Declares the calls by which the game reports what the player does, so that callers need not know
 * event names, keys or clients. ReadLevelWith and Init belong at startup: the first gives reports
 * their level, the second starts the outside services. After that the functions can be called in
 * any order, since none depends on an earlier report.
 */
#pragma once

#include <functional>

#include "rules/design/Localizable.h"
#include "rules/economy/ItemsTradeModule.h"

namespace mt {

// Giving the underlying type lets the enum be passed by value here without its definition. The
// type must stay the same as in the definition, or the two will not compile together.
enum class TutorialStep : uint8_t;

/// One operation for each thing that is reported. Where a report carries the player's level or the scene, it is added
/// here.
namespace AnalManager {

// True once both clients have been started without an error.
bool Inited();
// May be called again; when it has already succeeded, that does nothing.
void Init();
/// Where the player's level is read, for the reports that carry it; 0 until it is set.
void ReadLevelWith(std::function<int()> level);

// Before Init this logs an error and sends nothing, so a payment reported too early is lost to
// both services.
void RealPayment(std::string_view paymentId, double inAppPrice, std::string_view inAppName,
                 std::string_view inAppCurrencyISOCode);
// One call sends two or three reports, depending on the step.
void TutorialSteps(TutorialStep tutStep);
void OnEnterIsland(std::string_view sceneToLoad);
void OnCraft(std::string_view productID, int productCount);
void MobDie(std::string_view mobName);
void PlayerDied(std::string_view reason);
void OnAutoHarvest(bool autoHarvestState);
void OnBuildShow(bool isBuildShow);
void OnBuild(std::string_view buildID);
void OnUpgrade(std::string_view buildID);
void OnRemove(std::string_view buildID);
void OnFastTravel(std::string_view from, std::string_view to, int cost, int energyBefore);
void OnFastTravelForMoney(int added, int energyAfter);
void OnFastTravelForAds(int added, int energyAfter);
void AdShowForEnergy();
void AdDeathFinished();
void AdDeathSkipped();
void AdShowFroShop(std::string_view id);
void OnQuestOpen(int questCount);
// The lines give both the amount added and the amount needed, for the whole site.
void BuildSiteUpdate(std::string_view buildSite, const TradeLines& items);
void BuildSiteComplete(std::string_view buildSite);
void LootboxGet(std::string_view source, std::string_view id, int lootboxCounter, int lootboxInMail);
void LootboxOpen(std::string_view lootboxId, int openCounter, int openCost, const ItemCounts& itemGet);
void MailboxLootboxReward(std::string_view lootboxId, std::string_view resourceId, int resourceCount);
void MailObjectGet(std::string_view mailObjectItemId, int itemsAdded, int left);
void BlackMarkGet(std::string_view sourceId, std::string_view inapId, int count, int total);
void BlackMarkSpend(int blackMarkAmount);
void OnOfferShow(std::string_view offerId);
void OnCraftOpen();
void OnInventoryOpen();
void OnSettingsOpen();
void OnGPClick();
void OnGPSuccess();
void OnFBClick();
void PushRespawn();
void FirstIslandExited();
// The amount is sent as "currentcurrency", with the source "SkillReset".
void SkillPointsReset(int64_t getMoneyAmount);
void OnLanguageChange(int languageId);
void OnGraphChange(int graphLevel);
void OnSensChange(int senseLevel);
// Goes to analytics alone and takes a whole-number price; RealPayment is the one that also tells
// attribution.
void InAppPurchase(std::string_view purchaseId, std::string_view purchaseType, int purchaseAmount, int purchasePrice,
                   std::string_view purchaseCurrency);
void PushLvlUp(int64_t characterMoney);
void TokenInfo(std::string_view publicId);

// The rules give their own level and scene, since theirs need not be the game that is being played.

void OnInteracted(std::string_view source, std::string_view productID, int productCount, int level,
                  std::string_view scene);
void OnQuestTaken(std::string_view questID, int level, std::string_view scene);
void OnQuestDone(std::string_view questID, int level, std::string_view scene);
void MailObjectAdded(std::string_view mailObjectItemId, int itemsAdded, std::string_view source, int level);
void DayilyRewardGet(int rewardDay, const ItemCounts& rewards, int level);
void TradeStarted(std::string_view tradeId, int level, const ItemCounts& needed);
void TradeEnded(std::string_view tradeId, int level, const ItemCounts& reward);

} // namespace AnalManager

} // namespace mt
