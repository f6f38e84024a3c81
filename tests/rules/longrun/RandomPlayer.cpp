/*
 * Plays a whole game by weighted random actions, driving the rule modules through one shared core.
 * Act seeds the generators, picks an action and runs it. The actions move, create or use up items,
 * and dealt records units that enter or leave on purpose, so that a caller can compare it with
 * what the game holds. Reload and PretendToReload are two routes to the same state, one through a
 * save and one on the living core, and both end in Start, which wakes the modules and lands the
 * player again.
 */
#include "rules/longrun/RandomPlayer.h"

#include "core/SharedTime.h"
#include "rules/crafting/BrokenFabriquesModule.h"
#include "rules/crafting/CraftModule.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/design/WorldRecords.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/ItemsTradeModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/ItemsUsingModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/SkillpointsModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/save/ConcreteSLCreater.h"
#include "rules/world/FurnitureModule.h"
#include "rules/world/IslandObjectsInteractionResolver.h"
#include "rules/world/IslandObjectsModule.h"
#include "rules/world/RaftTravelModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"

namespace mt::test {
namespace {

constexpr int Pockets = PlayerInventoryModule::PlayerInventoryId;
constexpr std::string_view TraderIsland = "region1_trader";

} // namespace

RandomPlayer::RandomPlayer() {
    // The shared generator is seeded before the core is built, so whatever creation draws is the
    // same for each new player.
    Random::Shared() = Random(7);
    _core = ConcreteSLCreater::CreateNewSharedLogic();
    // During the tutorial ordinary hits cannot kill, so Fight would not lead to a death.
    Get<TutorialModule>().SetStep(TutorialStep::Completed);
    Start();
}

std::string_view RandomPlayer::Act(uint64_t seed) {
    struct Action {
        std::string_view name;
        void (RandomPlayer::*run)();
        int weight;
    };
    static constexpr Action actions[] = {
        {"find", &RandomPlayer::Find, 8},        {"harvest", &RandomPlayer::Harvest, 4},
        {"drag", &RandomPlayer::Drag, 8},        {"send", &RandomPlayer::Send, 6},
        {"discard", &RandomPlayer::Discard, 10}, {"use", &RandomPlayer::Use, 6},
        {"gear", &RandomPlayer::ChangeGear, 6},  {"craft", &RandomPlayer::Craft, 6},
        {"stoke", &RandomPlayer::Stoke, 5},      {"furnish", &RandomPlayer::Furnish, 1},
        {"deliver", &RandomPlayer::Deliver, 4},  {"mail", &RandomPlayer::ReadMail, 2},
        {"fight", &RandomPlayer::Fight, 3},      {"sail", &RandomPlayer::Sail, 3},
        {"salvage", &RandomPlayer::Salvage, 5},
    };

    // Both generators restart from the seed alone: _random picks what to do, and the shared one
    // serves the game's rules. Nothing carries over from draws made by earlier actions, so equal
    // games given equal seeds stay equal.
    _random = Random(seed);
    Random::Shared() = Random(_random.Next());
    // A dead player does nothing else until ComeBack has run, so the other actions may assume a
    // living one.
    if (IsDead()) {
        ComeBack();
        return "come back";
    }
    // At sea one act in three goes straight to Sail, on top of its 3 in 77 share of the weighted
    // draw. On land the condition stops early and draws no number.
    if (_scene.empty() && OneIn(3)) {
        Sail();
        return "sail";
    }

    int total = 0;
    for (const Action& action : actions) total += action.weight;
    const Action* action = actions;
    // Walks the table, paying off weights until the draw falls inside one. A draw of 13 becomes 5
    // after find and 1 after harvest, which is below 8, so drag runs. The draw stays below the
    // total, so the walk cannot leave the table.
    for (int draw = Below(total); draw >= action->weight; ++action) draw -= action->weight;
    (this->*action->run)();

    const auto& inventory = Get<PlayerInventoryModule>();
    if (inventory.GetFreeStacksCount() == 0) ++feats["had no room"];
    if (!inventory.CanRemoveBug()) ++feats["used a bag"];
    return action->name;
}

Bytes RandomPlayer::Save() {
    // Refreshed first, so that the bytes include what the latest action did.
    _core->UpdateSerializedState();
    return _core->SerializedState();
}

void RandomPlayer::Reload() {
    // A player who quits while dead starts again at home. PretendToReload has to make the same
    // choice, or the two games would part here.
    if (IsDead()) _scene = HomeSceneName;
    Random::Shared() = Random(7);
    // The save is taken from the old core before the assignment replaces it. References to modules
    // of the old core must not be used afterwards.
    _core = ConcreteSLCreater::CreateNewSharedLogic(Save());
    Start();
}

void RandomPlayer::PretendToReload() {
    if (IsDead()) {
        _scene = HomeSceneName;
        ++feats["quit while dead"];
    }
    Random::Shared() = Random(7);
    // The bytes are dropped. The call is made because Reload saves too, so any effect of saving
    // happens on both routes.
    Save();
    // Start adds this listener again, and this core still has the old one, unlike the new core in
    // Reload.
    Get<StatisticModule>().onStatsChanged.Remove(this);

    // Units carried or worn count as collected after a load, while those in other storages keep
    // their own numbers. The slots are written directly, so no listener hears of it.
    for (const int id : {Pockets, EquipmentModule::EquipModuleStorageIndex})
        for (const SharedStack& slot : Get<StoragesModule>().GetAllElements(id)) slot->CollectedCount = slot->Count;
    Get<FabriquesModule>().UpdateState();
    auto& islands = Get<IslandObjectsModule>();
    islands.State.CurrentIsland.reset();
    // Called whether or not the player is dead.
    islands.RessurectForFree();
    islands.CheckCorp();
    Start();
}

void RandomPlayer::Start() {
    // These listen or catch up only once somebody has asked for them.
    Get<PlayerInventoryModule>();
    Get<FabriquesModule>();
    Get<IslandObjectsModule>();
    Get<FurnitureModule>();
    Get<SkillpointsModule>();
    Get<MailStorageModule>();
    Get<RandomIslandsGeneratorModule>().SetIsland(TraderIsland);
    // Subscribed once the modules above exist. Landing comes last, so they are there to hear what
    // it causes.
    Get<StatisticModule>().onStatsChanged.Add(this, &RandomPlayer::CheckQuests);
    if (!_scene.empty()) Land();
}

// Runs inside whichever module call changed a statistic, so a quest can be completed in the middle
// of an action.
void RandomPlayer::CheckQuests() {
    auto& quests = Get<QuestModule>();
    for (const auto* quest : quests.GetActiveQuests()) quests.CheckQuestCompleted(*quest);
}

void RandomPlayer::Land() {
    auto& islands = Get<IslandObjectsModule>();
    islands.EnterIsland(_scene);
    const IslandMap& map = InslandsMapping::GetMap(_scene);
    for (const auto& [index, config] : map.Objects) {
        // An object that is already known keeps its crate. Without this check each landing would
        // fill new crates and add to the tally again.
        if (islands.GetIslandObjectInfo(_scene, index)) continue;
        const auto crate = IslandObject::CreateById(index, config.ComputeHash());
        crate->InventoryId = Get<StoragesModule>().RegisterStorage(4);
        // Goes through Give, so the stock of a new crate is entered in dealt like any other find.
        Give(crate->InventoryId, "res_stone", 12);
        Give(crate->InventoryId, "tool_axe", 1);
        islands.RegisterObjectInfo(_scene, index, crate, map.Hash);
    }
}

bool RandomPlayer::IsDead() const {
    const auto death = Get<IslandObjectsModule>().GetDieInfo();
    // A death that is finished can still be on record while the player lives, because the corpse
    // stays until Salvage empties it.
    return death && death->NotFinished;
}

std::vector<int> RandomPlayer::StoragesInReach() const {
    // The inventory is put in first, so the list is never empty and AnyOf may draw from it. The
    // order of the entries matters too, since a draw picks by position.
    std::vector<int> ids{Pockets};
    auto& islands = Get<IslandObjectsModule>();
    if (const auto island = islands.GetIslandInfo(_scene))
        for (const auto& [index, object] : island->Objects) ids.push_back(object->InventoryId);
    if (const auto death = islands.GetDieInfo(); death && death->IslandName == _scene)
        ids.push_back(death->InventoryId);
    // Of the furniture containers just the last one is offered.
    if (IsAtHome()) ids.push_back(Get<FurnitureModule>().GetContainers().back().IntID);
    for (const int id : WorkingFabriques())
        ids.push_back(Get<FabriquesModule>().GetConcreteFabriqueinfo(id).InventoryId);
    return ids;
}

// Gives an empty list away from home, so callers have to check for that before they draw from it.
std::vector<int> RandomPlayer::WorkingFabriques() const {
    std::vector<int> ids;
    for (const auto& [id, fabrique] : Get<FabriquesModule>().State.Fabriques)
        if (IsAtHome() && fabrique->StateOfFabrique == FabriqueState::Normal) ids.push_back(id);
    return ids;
}

RandomPlayer::Place RandomPlayer::AnyPlace() {
    // Half the draws take the inventory outright, and the other half may still hit it. With three
    // storages in reach it gets 1/2 + 1/6, or two thirds.
    const int storage = OneIn(2) ? Pockets : AnyOf(StoragesInReach());
    return {storage, Below(Get<StoragesModule>().GetAllElements(storage).size())};
}

void RandomPlayer::Give(int storage, std::string_view item, int count) {
    // Measured before the add, which uses up the room. If 12 units meet room for 5, the tally
    // rises by 5; measured afterwards it would miss them.
    const int fitting = std::min(count, Get<StoragesModule>().GetById(storage).FreeCountFor(item));
    Get<StoragesModule>().Add(storage, item, count, 0, Random::Shared().Range(0.1f, 1.0f));
    dealt[std::string(item)] += fitting;
}

void RandomPlayer::Find() {
    static constexpr std::string_view supplies[] = {"res_grass", "res_stone", "res_wood", "res_ore", "food_water"};
    const std::string item = OneIn(2) ? std::string(AnyOf(supplies)) : AnyOf(Definitions::GetAllGameitemsNames());
    // Items that do not stack come one at a time, others 1 to 12 at a time.
    const int count = Definitions::Item(item).StackSize > 1 ? 1 + Below(12) : 1;
    if (item != EquipmentModule::EmptyWeapon) Give(Pockets, item, count);
}

void RandomPlayer::Harvest() {
    if (_scene.empty()) return;
    Get<EquipmentModule>().ProceedInteract(Below(30));
    Get<ExperienceModule>().AddXPByReason(5);
    Get<IslandObjectsInteractionResolver>().OnFinishInteractWith("palm");
}

void RandomPlayer::Drag() {
    const Place from = AnyPlace();
    // Both draws may give the same slot; swapping a slot with itself changes nothing.
    const Place to = AnyPlace();
    Get<StoragesModule>().Swap(from.storage, to.storage, from.slot, to.slot);
}

void RandomPlayer::Send() {
    auto& storages = Get<StoragesModule>();
    const auto [storage, slot] = AnyPlace();
    switch (Below(4)) {
        case 0: storages.AddFrom(storage, AnyOf(StoragesInReach()), slot); break;
        case 1: storages.TakeAllFromToPlayerInventory(storage); break;
        case 2: storages.TakeAllFromConcreteStackToPlayerInventory(storage, slot); break;
        default:
            // Separate throws on a single unit and when no slot is free, so both are ruled out
            // first.
            if (storages.GetAt(storage, slot)->Count > 1 && storages.GetFreeStacksCount(storage) > 0)
                storages.Separate(storage, slot);
    }
}

void RandomPlayer::Salvage() {
    auto& storages = Get<StoragesModule>();
    auto& islands = Get<IslandObjectsModule>();
    const auto death = islands.GetDieInfo();
    if (!death || death->IslandName != _scene) return;
    storages.TakeAllFromToPlayerInventory(death->InventoryId);
    // With too little room the rest stays and the corpse remains for another visit. Its storage
    // and the death record go together, so the record does not point at a storage that is gone.
    if (!storages.IsEmpty(death->InventoryId)) return;
    storages.UnRegisterStorage(death->InventoryId);
    islands.SetDieInfoNull();
    ++feats["emptied a corpse"];
}

void RandomPlayer::Discard() {
    const auto [storage, slot] = AnyPlace();
    // Copied, because RemoveAt takes the stack away. An empty slot has a count of 0 and leaves the
    // tally's numbers as they were.
    const GameItemsStack stack = *Get<StoragesModule>().GetAt(storage, slot);
    dealt[stack.ItemId()] -= stack.Count;
    Get<StoragesModule>().RemoveAt(storage, slot);
}

void RandomPlayer::Use() {
    const auto [storage, slot] = AnyPlace();
    // A copy again, since using the last unit clears the slot before the item type is checked
    // below.
    const GameItemsStack stack = *Get<StoragesModule>().GetAt(storage, slot);
    if (stack.IsEmpty() || !ItemsUsingModule::CanUse(stack.ItemId())) return;

    const int64_t coins = Get<MoneyModule>().GetMoneyAmount();
    const int marks = Get<BlackMarkModule>().GetMarksAmount();
    Get<ItemsUsingModule>().UseItem(storage, slot);
    // Coins turned into money leave the storages, so the tally falls by what the balance gained:
    // from 100 to 130 takes off 30. Marks are handled likewise, with a difference of 0 for other
    // items.
    if (stack.As<CoinsDef>()) dealt["coins"] -= static_cast<int>(Get<MoneyModule>().GetMoneyAmount() - coins);
    dealt["blackMark"] -= Get<BlackMarkModule>().GetMarksAmount() - marks;
}

void RandomPlayer::ChangeGear() {
    auto& equipment = Get<EquipmentModule>();
    const auto [storage, slot] = AnyPlace();
    const GameItemsStack stack = *Get<StoragesModule>().GetAt(storage, slot);
    switch (Below(5)) {
        case 0: return equipment.EquipWeapon(storage, slot);
        case 1: return equipment.EquipBug(storage, slot);
        case 2: return equipment.UseFastUsageSlot();
        case 3:
            // Armour is exchanged only with an empty slot, and the fast slot below takes an empty
            // slot or something usable. Other stacks are skipped.
            if (stack.IsEmpty()) equipment.EquipArmor(storage, slot, static_cast<EquipType>(Below(4)));
            return;
        default:
            if (stack.IsEmpty() || stack.As<IUsable>()) equipment.EquipFastUsageSlot(storage, slot);
    }
}

void RandomPlayer::Craft() {
    auto& craft = Get<CraftModule>();
    // One job runs at a time. While it is unfinished this does nothing, and once its time is up
    // the act is spent on completing it.
    if (const auto job = craft.GetState().ActiveProcess) {
        if (job->EndTimestamp <= SharedTime::GetTimestamp()) ++feats[craft.CompleteCraft() ? "crafted" : "ran short"];
        return;
    }
    if (OneIn(30)) craft.Reset();
    const CraftRecipe recipe = AnyOf(Definitions::GetAll<CraftRecipe>());
    // The two numbers may differ in signedness, where a plain comparison could misread a negative
    // value.
    if (std::cmp_greater_equal(Get<SkillpointsModule>().GetPoints(), recipe.OpenCost))
        craft.OpenRecipe(recipe.ProductId);
    if (craft.IsRecipeOpened(recipe.ProductId)) craft.Craft(recipe.ProductId);
}

void RandomPlayer::Stoke() {
    if (WorkingFabriques().empty()) return;
    auto& fabriques = Get<FabriquesModule>();
    auto& storages = Get<StoragesModule>();
    const int id = AnyOf(WorkingFabriques());
    const ConcreteFabriqueState& fabrique = fabriques.GetConcreteFabriqueinfo(id);
    // Brings production up to date before the recipe is looked at, so a finished one is not sped
    // up.
    fabriques.UpdateState();
    if (fabrique.CurrentReciepeInProgress) {
        if (fabriques.SpeedUpCurReciepe(id) > 0) ++feats["sped up"];
        return;
    }

    for (int slot = 0; slot < FabriqueSlots::Count; ++slot) storages.AddFrom(fabrique.InventoryId, Pockets, slot);
    // If the inventory had no room for everything, the fabrique gets no new input this time.
    if (!fabriques.IsFabriqueEmpty(id)) return;
    Give(fabrique.InventoryId, fabrique.IsOven() ? "res_ore" : "res_wood", 1 + Below(10));
    if (fabrique.IsOven()) Give(fabrique.InventoryId, "coal", 1 + Below(4));
}

void RandomPlayer::Furnish() {
    if (!IsAtHome()) return;
    auto& fabriques = Get<FabriquesModule>();
    if (WorkingFabriques().size() < 4)
        fabriques.RegisterNew(OneIn(2) ? "furniture_smelter" : "furniture_sawmill", FabriqueState::Normal);
    else if (const int id = AnyOf(WorkingFabriques()); fabriques.IsFabriqueEmpty(id))
        fabriques.UnRegisterFabrique(id);
}

void RandomPlayer::Deliver() {
    auto& trades = Get<ItemsTradeModule>();
    auto& trader = Get<TradeIslandModule>();
    const auto& repairs = Get<BrokenFabriquesModule>().State.Contracts;
    const bool isTrading = _scene == "Trader" && trader.IsActive();
    if (!isTrading && (!IsAtHome() || repairs.empty())) return;

    const int trade = isTrading ? trader.State.LastTradeId : AnyOf(repairs).second;
    for (int slot = 0; slot < PlayerInventoryModule::PocketSize; ++slot) trades.AddItemsFromPlayerInvetory(trade, slot);
    // Units handed over are written off when the trade completes, by the amount needed. Until then
    // they lie in the trade and dealt still includes them.
    for (const auto& [hash, line] : *trades.GetInfo(trade))
        if (trades.IsCompleted(trade)) dealt[Definitions::Item(hash).Id] -= line.Needed;

    if (!isTrading) {
        feats["repaired"] += trades.CompleteTrade(trade);
    } else if (const auto rewards = trader.GetCurrRewards(); trader.GetReward()) {
        for (const auto& [item, count] : rewards) dealt[item] += count;
        ++feats["traded"];
    }
}

void RandomPlayer::ReadMail() {
    auto& mail = Get<MailStorageModule>();
    // Letters with no time left are written off before CheckAllItems, while they can still be
    // read.
    for (const auto& entry : mail.GetAllItems())
        if (mail.GetTimeLeft(*entry) == 0) dealt[entry->ItemId] -= entry->Count;
    mail.CheckAllItems();
    if (mail.GetAllItems().empty()) return;

    const auto entry = AnyOf(mail.GetAllItems());
    // What does not fit is posted again with the time it had left: if 4 of 10 fit, a letter for 6
    // goes back.
    const int left = entry->Count - Get<PlayerInventoryModule>().Add(entry->ItemId, entry->Count);
    mail.RemoveItem(entry);
    if (left > 0) mail.AddItem(entry->ItemId, left, "notEnougSpace", false, mail.GetTimeLeft(*entry));
}

void RandomPlayer::Fight() {
    if (_scene.empty()) return;
    Get<EquipmentModule>().ProccedAttack();
    // A true result means that the hit killed, and the death is recorded at once, so the next act
    // finds the player dead.
    if (Get<PlayerStatsModule>().ProceedDamage(_random.Range(0.0f, 70.0f)))
        Get<IslandObjectsModule>().RegisterDeath({1, 2, 3});
}

void RandomPlayer::ComeBack() {
    auto& islands = Get<IslandObjectsModule>();
    // Coming back for a mark keeps the player where they died. If that is not tried or is refused,
    // the free way leads home.
    if (OneIn(2) && islands.RessurectByBlackLabel()) {
        ++feats["came back for a mark"];
        return;
    }
    islands.RessurectForFree();
    _scene = HomeSceneName;
    Land();
}

// Each call takes one step of a voyage: leave the island, hurry the raft, land, or choose the next
// goal. A full trip therefore needs several calls.
void RandomPlayer::Sail() {
    auto& raft = Get<RaftTravelModule>();
    if (!_scene.empty()) {
        Get<IslandObjectsModule>().ExitIsland(_scene);
        _scene.clear();
        return;
    }
    if (raft.GetIsTravel()) return raft.SetFastTravel(5);
    // Not travelling while the two ends differ means that the raft has arrived but the trip is
    // still open.
    if (raft.GetFromTravel() != raft.GetToTravel()) {
        raft.EndTravel();
        _scene = raft.CurrentSceneName();
        ++feats["reached " + _scene];
        return Land();
    }

    // A trader who leaves keeps what was delivered.
    auto& timedIslands = Get<RandomIslandsGeneratorModule>();
    auto& trader = Get<TradeIslandModule>();
    // Noted before CheckAllIslands, which may end the trader's stay. It is subtracted only if the
    // trader has gone, and is empty if there was none.
    Tally delivered;
    if (trader.IsActive())
        for (const auto& [hash, line] : *trader.GetInfo()) delivered[Definitions::Item(hash).Id] = line.Added;
    timedIslands.CheckAllIslands();
    if (!timedIslands.GetIslandActive(TraderIsland)) {
        for (const auto& [item, count] : delivered) dealt[item] -= count;
        timedIslands.StartRandomIsland(TraderIsland, 3600, 0);
    }

    const Island island = AnyOf(Definitions::GetAll<Island>());
    if (!raft.GetRoute(raft.GetToTravel(), island.Id) || !Get<PlayerInventoryModule>().HasAll(island.Requirements))
        return;
    // HasAll has passed, so the full requirements can be written off as the price of the trip.
    for (const auto& [item, count] : island.Requirements) dealt[item] -= count;
    raft.StartTravelTo(island.Id);
}

} // namespace mt::test
