/*
 * Turns events of play into named reports with JSON values and hands them to the analytics client.
 * The event functions build their values and pass through Send, SendHere or SendTrade, which all
 * end in Report. RealPayment stands apart: it talks to both the analytics and the attribution
 * client and refuses to run before Init. The shared state is the flag that Init sets and the
 * function that supplies the player's level. Event names and keys are plain strings that whoever
 * reads the reports depends on, so a renamed one starts a new series.
 */
#include "services/analytics/AnalManager.h"

#include "engine/base/Text.h"
#include "rules/design/Definitions.h"
#include "rules/player/TutorialModule.h"
#include "services/BuildSettings.h"
#include "services/SceneNames.h"
#include "services/analytics/AnalyticsClient.h"

namespace mt {

namespace AnalManager {
namespace {

using Service = IAnalyticsClient::Service;
using Values = std::initializer_list<std::pair<std::string_view, Json>>;

// These two mark the ends of the tutorial in the same "step" value that carries the step numbers.
// They are negative, and the steps' uint8_t type cannot be, so they never collide with a step.
constexpr int TutorialStart = -1;
constexpr int TutorialFinish = -2;

Global<bool> inited;
Global<std::function<int()>> level;

// An empty std::function throws when called, so the check is what lets reports go out before a
// source is set; they then carry level 0.
int Level() { return *level ? (*level)() : 0; }
const std::string& Here() { return SceneNames::CurrentScene(); }

// The one way to the analytics client for everything but Init and RealPayment. The client is
// looked up anew for each report, so one put in place by Use takes effect from the next report on.
void Report(std::string_view kind, Json values) {
    Guarded([&] { IAnalyticsClient::Of(Service::Analytics).Report(kind, std::move(values)); });
}

// For reports that name their own values, or have none: the default makes an empty object.
void Send(std::string_view kind, Values values = {}) { Report(kind, Json::Object(values)); }

// Adds the level and scene as they are at the moment of the call, so an event has to be sent
// before the scene changes if it belongs to the old one.
void SendHere(std::string_view kind, Values values = {}) {
    Json all = Json::Object(values);
    all.Set("CharacterLevel", Level());
    all.Set("LevelName", Here());
    Report(kind, std::move(all));
}

// Each item gets a key of its own, numbered from 0 in the order of the map. With wood 3 and stone
// 5, in that order, the report holds Slot0 "wood:3" and Slot1 "stone:5". With no items it holds
// just the trade's id and level.
void SendTrade(std::string_view kind, std::string_view tradeId, int level, const ItemCounts& items) {
    Json values = Json::Object({{"tradeId", tradeId}, {"lvl", level}});
    for (int slot = 0; const auto& [item, count] : items)
        values.Set(Format("Slot{0}", slot++), Format("{0}:{1}", item, count));
    Report(kind, std::move(values));
}

// In the format, {0} is the item and {1} its count. The separator goes between entries and not
// after the last, so one item yields no separator and an empty map yields an empty text.
std::string Join(const ItemCounts& items, std::string_view format, std::string_view separator) {
    std::vector<std::string> entries;
    for (const auto& [item, count] : items) entries.push_back(Format(format, item, count));
    return fmt::to_string(fmt::join(entries, separator));
}

// The lines are keyed by hash, so the readable id is looked up in the definitions. Two lines come
// out as "{wood (2/5),stone (0/3)}", the amount added before the amount needed.
std::string Describe(const TradeLines& lines) {
    std::vector<std::string> entries;
    for (const auto& [hash, line] : lines)
        entries.push_back(Format("{0} ({1}/{2})", Definitions::Item(hash).Id, line.Added, line.Needed));
    // Doubled braces are fmt's way to write a literal one: the outer pairs print { and }, and the
    // inner {} takes the list.
    return fmt::format("{{{}}}", fmt::join(entries, ","));
}

} // namespace

// The function is kept and called again for each report that needs the level, so whatever it
// captures must live as long as it is set. Setting an empty one brings back level 0.
void ReadLevelWith(std::function<int()> source) { *level = std::move(source); }

bool Inited() { return *inited; }

// Starts the two clients in turn and sets the flag last. If either throws, the flag stays unset
// and a later call starts both again; once it is set, further calls do nothing.
void Init() {
    if (*inited) return;
    const BuildSettings& settings = BuildSettings::Get();
    IAnalyticsClient::Of(Service::Analytics).Initialize(settings.analyticsAppId, settings.analyticsSecretKey);
    Log::Info("Analytics inited");
    IAnalyticsClient::Of(Service::Attribution).Initialize(settings.attributionAppId, settings.attributionKey);
    Log::Info("Attribution inited");
    Log::Info("AnalManager inited");
    *inited = true;
}

// Reports one purchase to both clients in different shapes: analytics gets the price as a number,
// attribution gets it as text with a quantity of "1".
void RealPayment(std::string_view paymentId, double inAppPrice, std::string_view inAppName,
                 std::string_view inAppCurrencyISOCode) {
    if (!*inited) return Log::Error("Analytics not inited");
    // These calls bypass Report, so errors are caught here and do not reach the code that handles
    // the payment. Analytics goes first, and if it throws, attribution is not told.
    try {
        IAnalyticsClient::Of(Service::Analytics)
            .Report("realPayment", Json::Object({{"id", paymentId},
                                                 {"price", static_cast<float>(inAppPrice)},
                                                 {"product", inAppName},
                                                 {"currency", inAppCurrencyISOCode}}));
        IAnalyticsClient::Of(Service::Attribution)
            .Report("purchase", Json::Object({{"currency", inAppCurrencyISOCode},
                                              {"revenue", Format("{0:0.00}", inAppPrice)},
                                              {"quantity", "1"}}));
    } catch (const std::exception& error) {
        Log::Error("err to sending anal payment {}", error.what());
    }
}

// Sends the step's name as a custom event and its number as "tutorial". The first and last steps
// send their marker as well, ahead of the number: Completed gives step -2 and then its own value.
void TutorialSteps(TutorialStep tutStep) {
    Send("TutorialStepCompleted", {{"Name", NameOf(tutStep)}});
    if (tutStep == TutorialStep::EyeControl) Send("tutorial", {{"step", TutorialStart}});
    if (tutStep == TutorialStep::Completed) Send("tutorial", {{"step", TutorialFinish}});
    Send("tutorial", {{"step", static_cast<int>(tutStep)}});
}

// The slots hold what the trader asks for; in TradeEnded they hold what the player is given.
void TradeStarted(std::string_view tradeId, int level, const ItemCounts& needed) {
    SendTrade("TraderOrderNew", tradeId, level, needed);
}

void TradeEnded(std::string_view tradeId, int level, const ItemCounts& reward) {
    SendTrade("TraderOrderComplete", tradeId, level, reward);
}

// The "source" is the scene about to be loaded, handed in by the caller, not the one that is
// active now.
void OnEnterIsland(std::string_view sceneToLoad) { Send("IslandEnter", {{"lvl", Level()}, {"source", sceneToLoad}}); }

void OnCraft(std::string_view productID, int productCount) {
    SendHere("ResourceCraft", {{"ProductID", productID}, {"ProductCount", productCount}});
}

// Carries the same level and scene keys as SendHere would add, written out among its own values.
void MobDie(std::string_view mobName) {
    Send("MobKill", {{"CharacterLevel", Level()}, {"LevelName", Here()}, {"MobName", mobName}});
}

void PlayerDied(std::string_view reason) {
    Send("Death", {{"CharacterLevel", Level()}, {"Reason", reason}, {"LevelName", Here()}});
}

void OnAutoHarvest(bool autoHarvestState) {
    SendHere("AutoHarvest", {{"AutoHarvestState", autoHarvestState ? "TurnOn" : "TurnOff"}});
}

void OnBuildShow(bool isBuildShow) { SendHere("BuildingShow", {{"BuildShow", isBuildShow ? "Show" : "Hide"}}); }

void OnBuild(std::string_view buildID) { SendHere("Build", {{"BuildID", buildID}}); }

void OnUpgrade(std::string_view buildID) { SendHere("Upgrade", {{"BuildID", buildID}}); }

void OnRemove(std::string_view buildID) { SendHere("Remove", {{"BuildID", buildID}}); }

// The energy is the amount before the journey, while the two refills below give the amount after.
// A journey that costs 10 from 50 reports 10 and 50; a refill of 20 that leads to 60 reports 20
// and 60.
void OnFastTravel(std::string_view from, std::string_view to, int cost, int energyBefore) {
    Send("SpeedUpTravel", {{"source", from}, {"destination", to}, {"change", cost}, {"currentenergy", energyBefore}});
}

void OnFastTravelForMoney(int added, int energyAfter) {
    Send("EnergyMoneyReplenish", {{"change", added}, {"currentenergy", energyAfter}});
}

void OnFastTravelForAds(int added, int energyAfter) {
    Send("EnergyAdReplenish", {{"change", added}, {"currentenergy", energyAfter}});
}

void AdShowForEnergy() { Send("AdEnergy", {{"lvl", Level()}}); }

void AdDeathFinished() { SendHere("AdDeathFinished"); }

void AdDeathSkipped() { SendHere("AdDeathSkipped"); }

void AdShowFroShop(std::string_view id) { Send("AdShop", {{"lvl", Level()}, {"id", id}}); }

void OnQuestOpen(int questCount) { SendHere("QuestOpen", {{"QuestCount", questCount}}); }

// Sends the whole state of the site as one text, with every line's progress and not just the item
// that was added.
void BuildSiteUpdate(std::string_view buildSite, const TradeLines& items) {
    SendHere("BuildsiteUpdate", {{"BuildsiteId", buildSite}, {"Resources", Describe(items)}});
}

void BuildSiteComplete(std::string_view buildSite) { SendHere("BuildsiteComplete", {{"BuildsiteId", buildSite}}); }

void LootboxGet(std::string_view source, std::string_view id, int lootboxCounter, int lootboxInMail) {
    Send("Lootbox Get", {{"Source", source},
                         {"Lootbox ID", id},
                         {"Lootbox Count", lootboxCounter},
                         {"Total lootboxes in mail", lootboxInMail}});
}

// Every entry ends in its own line break, so the separator is empty: two gems and fifty coins read
// "gem : 2", then "coin : 50" on the next line.
void LootboxOpen(std::string_view lootboxId, int openCounter, int openCost, const ItemCounts& itemGet) {
    Send("Lootbox Roll Result", {{"Lootbox ID", lootboxId},
                                 {"Open Counter", openCounter},
                                 {"Open Cost", openCost},
                                 {"Getted items", Join(itemGet, "{0} : {1}\n", "")}});
}

void MailboxLootboxReward(std::string_view lootboxId, std::string_view resourceId, int resourceCount) {
    Send("MailboxLootboxReward",
         {{"Lootbox ID", lootboxId}, {"resource ID", resourceId}, {"Resource Count", resourceCount}});
}

void MailObjectGet(std::string_view mailObjectItemId, int itemsAdded, int left) {
    Send("MailBoxGet", {{"id", mailObjectItemId}, {"added", itemsAdded}, {"left", left}, {"CharacterLevel", Level()}});
}

void BlackMarkGet(std::string_view sourceId, std::string_view inapId, int count, int total) {
    SendHere("BlackMarkGet", {{"sourceId", sourceId}, {"inapId", inapId}, {"count", count}, {"total", total}});
}

void BlackMarkSpend(int blackMarkAmount) { SendHere("BlackMarkSpend", {{"blackMarkAmount", blackMarkAmount}}); }

void OnOfferShow(std::string_view offerId) { Send("SpecialOfferShow", {{"lvl", Level()}, {"source", offerId}}); }

void OnCraftOpen() { SendHere("CraftOpen"); }

void OnInventoryOpen() { SendHere("InventoryOpen"); }

void OnSettingsOpen() { SendHere("SettingsOpen"); }

void OnGPClick() { Send("GPConnectTap"); }

void OnGPSuccess() { Send("GPConnectSuccess"); }

void OnFBClick() { Send("FBBlog"); }

// The scene goes under "source" and the level under "lvl" here, unlike the keys that SendHere
// uses.
void PushRespawn() { Send("respawn", {{"source", Here()}, {"lvl", Level()}}); }

void FirstIslandExited() { Send("IslandHomeExit", {{"lvl", Level()}}); }

void SkillPointsReset(int64_t getMoneyAmount) {
    Send("CurrencyChange", {{"currentcurrency", getMoneyAmount}, {"source", "SkillReset"}});
}

void OnLanguageChange(int languageId) { Send("LanguageChange", {{"LanguageId", languageId}}); }

void OnGraphChange(int graphLevel) { Send("GraphicsСhange", {{"GraphLevel", graphLevel}}); }

void OnSensChange(int senseLevel) { Send("SensitivityChange", {{"SenseLevel", senseLevel}}); }

void InAppPurchase(std::string_view purchaseId, std::string_view purchaseType, int purchaseAmount, int purchasePrice,
                   std::string_view purchaseCurrency) {
    Send("inAppPurchase", {{"id", purchaseId},
                           {"type", purchaseType},
                           {"amount", purchaseAmount},
                           {"price", purchasePrice},
                           {"currency", purchaseCurrency}});
}

// The level is read while the report is built, so the source must already return the new level
// when this is called.
void PushLvlUp(int64_t characterMoney) {
    Send("levelUp",
         {{"level", Level()}, {"resources", Json::Object({{"coin", static_cast<int32_t>(characterMoney)}})}});
}

void TokenInfo(std::string_view publicId) { Send("userData", {{"TokenInfo", publicId}}); }

// Goes through Send and not SendHere, which would put the level and scene of the running game
// under these keys in place of the caller's.
void OnInteracted(std::string_view source, std::string_view productID, int productCount, int level,
                  std::string_view scene) {
    Send("ResourceGet", {{"Source", source},
                         {"ProductID", productID},
                         {"ProductCount", productCount},
                         {"CharacterLevel", level},
                         {"LevelName", scene}});
}

void OnQuestTaken(std::string_view questID, int level, std::string_view scene) {
    Send("QuestTaken", {{"QuestID", questID}, {"CharacterLevel", level}, {"LevelName", scene}});
}

void OnQuestDone(std::string_view questID, int level, std::string_view scene) {
    Send("QuestDone", {{"QuestID", questID}, {"CharacterLevel", level}, {"LevelName", scene}});
}

void MailObjectAdded(std::string_view mailObjectItemId, int itemsAdded, std::string_view source, int level) {
    Send("MailBoxAdded",
         {{"id", mailObjectItemId}, {"added", itemsAdded}, {"source", source}, {"CharacterLevel", level}});
}

// The rewards are joined into one text, such as "gem:2,coin:50".
void DayilyRewardGet(int rewardDay, const ItemCounts& rewards, int level) {
    Send("DailyRewardGet",
         {{"RewardDay", rewardDay}, {"CharacterLevel", level}, {"Rewards", Join(rewards, "{0}:{1}", ",")}});
}

} // namespace AnalManager

} // namespace mt
