/*
 * A developer's panel whose buttons change the running game through its rules. One table pairs the
 * name of each cheat button with a function: Declare binds the buttons by these names, OnCreate
 * wires their clicks, and a click calls the function with the panel, from which it reads the
 * chosen entry or typed text. The helpers above the table do the work that takes more than one
 * call. Declare has to run before OnCreate, which uses the bound buttons, and the definitions must
 * be loaded by then, since they fill the lists.
 */
#include "app/developer/CheatsManager.h"

#include <charconv>

#include <fmt/chrono.h>

#include "app/SceneLoader.h"
#include "core/SharedTime.h"
#include "engine/input/Input.h"
#include "host/Game.h"
#include "host/TessarySharedLogic.h"
#include "rules/design/Definitions.h"
#include "rules/design/QuestRecords.h"
#include "rules/design/ShopRecords.h"
#include "rules/design/WorldRecords.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/SpecialOfferModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"
#include "screens/shop/SpecialOffers.h"
#include "services/localization/GameLocalization.h"
#include "tutorial/TutorialManager.h"

namespace mt {
namespace {

// The world map comes first and the islands follow in the order of their definitions. Several
// islands may share a scene, which is listed once.
std::vector<std::string> SceneList() {
    std::vector<std::string> names{std::string(SceneNames::WorldMap)};
    for (const Island& island : Definitions::GetAll<Island>())
        if (std::ranges::find(names, island.SceneName) == names.end()) names.push_back(island.SceneName);
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::ranges::sort(names);
    return names;
}

// Record is deduced from the member pointer. For a member inherited from a base the pointer has
// the base's type, so the record must then be named explicitly.
template <class Record>
std::vector<std::string> SortedNames(std::string Record::*name) {
    std::vector<std::string> names;
    for (const Record& record : Definitions::GetAll<Record>()) names.push_back(record.*name);
    return Sorted(std::move(names));
}

// Accepts a number only if it takes up the whole trimmed text: "+5" gives 5 and "-3" gives -3,
// while "12a", an empty text and a value too large for an int give nothing. The plus is removed by
// hand because from_chars does not accept one.
std::optional<int> WholeNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    int number = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || rest != text.data() + text.size()) return std::nullopt;
    return number;
}

// The first line is the shared time in UTC, as gmtime applies no time zone; the second is the
// difference from the server in seconds.
std::string ClockLine() {
    const std::time_t seconds = SharedTime::FromMSToSec(SharedTime::GetTimestamp() - DateTime::UnixEpoch);
    return fmt::format("{:%A, %d %B %Y %H:%M:%S}\n{}", fmt::gmtime(seconds),
                       Localize("cheats_clock_offset", SharedTime::FromMSToSec(SharedTime::GetDiffWithServer())));
}

// Adds just what is lacking: with 500 needed and 320 gained, 180. At the highest level it does
// nothing.
void AddLevel() {
    auto& experience = Rules<ExperienceModule>();
    if (!experience.IsMaxLvl()) experience.AddExp(experience.ExpToNextLvl() - static_cast<int>(experience.GetXP()));
}

// Each balance is read right before it is spent, so the amount asked for is exactly what is there.
void ClearCoins() {
    Rules<BlackMarkModule>().SpendMarks(Rules<BlackMarkModule>().GetMarksAmount());
    Rules<MoneyModule>().SpendMoney(static_cast<int>(Rules<MoneyModule>().GetMoneyAmount()));
}

// A count that is unreadable, zero or negative sends nothing. Any item with "lootbox" somewhere in
// its name is sent as a lootbox, which gets a different storage time from other items.
void AddItemsToMailbox(const std::string& item, std::string_view countText) {
    const int count = WholeNumber(countText).value_or(0);
    if (count <= 0) return;
    auto& mail = Rules<MailStorageModule>();
    if (item.find("lootbox") != std::string::npos)
        mail.AddLootbox(item, count, {}, true, MailStorageModule::Forever);
    else
        mail.AddItem(item, count, "Cheat", false, MailStorageModule::ThirtyDays);
}

// Takes off 100 energy, then adds an amount that fits the comparison. For a requirement of 30,
// Greater adds 31, Less and NotEqual add 29, and the remaining comparisons add 30; None adds
// nothing. The text is parsed first, so a bad requirement throws before any energy is spent.
void MeetEnergyRequirement(CompareType compare, std::string_view requirement) {
    using enum CompareType;
    const std::optional<int> amount = WholeNumber(requirement);
    if (!amount) throw Error("\"{}\" is no amount of energy", requirement);
    auto& energy = Rules<EnergyModule>();
    energy.SpendEnergy(100);
    if (compare == None) return;
    energy.AddEnergyReward(*amount + (compare == Greater) - (compare == Less || compare == NotEqual));
}

// What the requirement means depends on the type: an amount for energy, a quest's id for
// QuestComplete. For PlayerLevel both it and the comparison are ignored and a fixed amount of
// experience is added. A type not handled here throws.
void SetRequiresStats(ActionType type, CompareType compare, std::string_view requirement) {
    if (type == ActionType::PlayerEnergy)
        MeetEnergyRequirement(compare, requirement);
    else if (type == ActionType::PlayerLevel)
        Rules<ExperienceModule>().AddExp(1'000'000);
    else if (type == ActionType::QuestComplete)
        Rules<QuestModule>().SetQuestState(QuestParameterType::IsRewardTaken, requirement, true);
    else
        throw Error("Condition Type is not valid!");
}

// Fulfils the conditions for taking the quest, but does not take it. Rows are applied one by one,
// so if one throws, those before it stay applied.
void TakeQuestLogic(std::string_view questId) {
    for (const QuestRequiresConfig& row : Definitions::GetAll<QuestRequiresConfig>())
        if (row.QuestId == questId) SetRequiresStats(row.QuestRequiresType, row.CompareType, row.Requirement);
}

// Records the progress that the conditions ask for instead of setting the quest's state. A row
// with two items and a counter of 5 stores 5 for each of them; a row without items stores nothing.
void CompleteTrackedQuest() {
    const Quest* quest = Rules<QuestModule>().GetTrackedQuest();
    if (!quest) return;
    for (const QuestConditionsConfig& row : Definitions::GetAll<QuestConditionsConfig>()) {
        if (row.QuestId != quest->QuestId) continue;
        for (const std::string& id : row.ItemIds)
            Rules<StatisticModule>().StoreStatitic(row.ActionType, id, row.Counter);
    }
}

void StartOffer(std::string_view offerId) {
    Rules<SpecialOfferModule>().StartOffer(offerId);
    // The manager exists only in some scenes. Where there is one, it sets its offers anew after
    // the rules have started this one.
    if (const Ref<SpecialOfferManager> manager = Scene::Find<SpecialOfferManager>()) manager->SetSpecialOffers();
}

void ActivateEventIsland(std::string_view name) {
    const auto* config =
        Definitions::Get<RandomIslandConfig>([&](const RandomIslandConfig& each) { return each.IslandName == name; });
    auto& islands = Rules<RandomIslandsGeneratorModule>();
    // The lifetime comes from the island's own record, and the islands are checked right after the
    // start.
    islands.StartRandomIsland(name, config->LifeTime, 0);
    islands.CheckAllIslands();
}

void SkipTutorial() {
    if (const Ref<TutorialManager> manager = Scene::Find<TutorialManager>())
        manager->ChangeStep(TutorialStep::Completed);
    // Set in the rules even when the scene has no manager, so the tutorial counts as completed
    // there too.
    Rules<TutorialModule>().SetStep(TutorialStep::Completed);
}

} // namespace

// A new cheat needs a row here and a button field of the same name in the panel's template,
// because Declare requires every name. The table is static, so the span and references to its rows
// stay valid after the call. The functions capture nothing, which lets them be stored as plain
// pointers; what they need from the panel comes in as the argument.
std::span<const CheatsManager::Cheat> CheatsManager::Cheats() {
    using Panel = const CheatsManager&;
    static constexpr Cheat Table[] = {
        {"_loadSceneButton", [](Panel panel) { SceneLoader::Load(panel._dropdown->Chosen()); }},
        {"_doDamageButton", [](Panel) { Rules<PlayerStatsModule>().ProceedCrystalDamage(10); }},
        {"_healButton", [](Panel) { Rules<PlayerStatsModule>().ProceedCrystalDamage(-10); }},
        {"_addThirstButton", [](Panel) { Rules<PlayerStatsModule>().AddThirst(10); }},
        {"_removeThirstButton", [](Panel) { Rules<PlayerStatsModule>().AddThirst(-10); }},
        {"_hungerAddButton", [](Panel) { Rules<PlayerStatsModule>().AddHunger(10); }},
        {"_hungerRemoveButton", [](Panel) { Rules<PlayerStatsModule>().AddHunger(-10); }},
        {"_addEnergyButton", [](Panel) { Rules<EnergyModule>().BuyEnergy(10); }},
        {"_removeEnergyButton", [](Panel) { Rules<EnergyModule>().BuyEnergy(-10); }},
        {"_addExpButton", [](Panel) { Rules<ExperienceModule>().AddExp(100); }},
        {"_addLevelButton", [](Panel) { AddLevel(); }},
        {"_add10", [](Panel panel) { Rules<PlayerInventoryModule>().Add(panel._itemsDropdown->Chosen(), 1); }},
        {"_add20", [](Panel panel) { Rules<PlayerInventoryModule>().Add(panel._itemsDropdown->Chosen(), 10); }},
        {"_add100", [](Panel panel) { Rules<PlayerInventoryModule>().Add(panel._itemsDropdown->Chosen(), 20); }},
        {"_addItemsToMailbox",
         [](Panel panel) { AddItemsToMailbox(panel._itemsDropdown->Chosen(), panel._addItemsInputField->Text()); }},
        {"_takeQuest", [](Panel panel) { TakeQuestLogic(panel._questsDropdown->Chosen()); }},
        {"_completeTrackedQuest", [](Panel) { CompleteTrackedQuest(); }},
        {"_startOfferBtn", [](Panel panel) { StartOffer(panel._specialOffersDropdown->Chosen()); }},
        {"_stopeOfferBtn",
         [](Panel panel) { Rules<SpecialOfferModule>().StopOffer(panel._specialOffersDropdown->Chosen()); }},
        {"_activateEventIslandBtn", [](Panel panel) { ActivateEventIsland(panel._eventIslandsDropdown->Chosen()); }},
        {"_deactivateEventIslandBtn",
         [](Panel panel) {
             Rules<RandomIslandsGeneratorModule>().DeactivateRandomIsland(panel._eventIslandsDropdown->Chosen());
         }},
        {"_skipTutorButton", [](Panel) { SkipTutorial(); }},
        {"_deleteSaveButton", [](Panel) { TessarySharedLogic::Instance()->DeleteSave(); }},
        {"_addCoinsButton", [](Panel) { Rules<MoneyModule>().AddMoney(1); }},
        {"_removeCoinsButton", [](Panel) { Rules<MoneyModule>().SpendMoney(1); }},
        {"_addBlackCoinsButton", [](Panel) { Rules<BlackMarkModule>().AddMark(1); }},
        {"_removeBlackCoinsButton", [](Panel) { Rules<BlackMarkModule>().SpendMarks(1); }},
        {"_clearCoins", [](Panel) { ClearCoins(); }},
    };
    return Table;
}

// The loading scene calls this on each pass in developer mode, while the panel of an earlier pass
// may still be alive; the search prevents a second one.
void CheatsManager::Install() {
    if (!Scene::Find<CheatsManager>()) Instantiate("UI/Cheats/CheatsManager");
}

void CheatsManager::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_window));
    fields.Required(MT_FIELD(_closeButton));
    fields.Required(MT_FIELD(_dropdown));
    fields.Required(MT_FIELD(_itemsDropdown));
    fields.Required(MT_FIELD(_questsDropdown));
    fields.Required(MT_FIELD(_specialOffersDropdown));
    fields.Required(MT_FIELD(_eventIslandsDropdown));
    fields.Required(MT_FIELD(_addItemsInputField));
    fields.Required(MT_FIELD(_timeDataText));
    // Indexing the map creates the entry that the field is bound to. A std::map keeps its elements
    // in place as others are added, so the references handed over earlier stay good, and the keys
    // are literals that outlive it.
    for (const Cheat& cheat : Cheats()) fields.Required(cheat.button, _buttons[cheat.button]);
}

void CheatsManager::OnCreate() {
    // This list keeps its own order, with the world map on top; the others are sorted by name.
    _dropdown->SetOptions(SceneList());
    _itemsDropdown->SetOptions(Sorted(Definitions::GetAllGameitemsNames()));
    _questsDropdown->SetOptions(SortedNames<QuestConfig>(&QuestConfig::Id));
    _specialOffersDropdown->SetOptions(SortedNames(&SpecialOfferConfig::Id));
    _eventIslandsDropdown->SetOptions(SortedNames(&RandomIslandConfig::IslandName));

    // The handler keeps a reference to the row itself, which is sound only because the table is
    // static.
    for (const Cheat& cheat : Cheats())
        _buttons[cheat.button]->onClick.Add(this, [this, &cheat] { cheat.apply(*this); });
    _closeButton->onClick.Add(this, [this] { _window->SetActive(false); });
    Owner().KeepAcrossScenes();
}

// The window is closed by force while there is no game or the loading scene is showing, as the
// cheats call rules that need a game, and F1 is ignored then. The clock comes last, so a window
// opened in this frame already shows the current time.
void CheatsManager::OnFrame() {
    if (!HasGame() || SceneNames::CurrentScene() == SceneNames::LoadingScene)
        _window->SetActive(false);
    else if (Input::WentDown(Key::F1))
        _window->SetActive(!_window->IsActiveSelf());
    if (_window->IsActive()) _timeDataText->SetText(ClockLine());
}

} // namespace mt
