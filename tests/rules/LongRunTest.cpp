/*
 * Lets a random player play thousands of moves and checks that items are neither lost nor made
 * from nothing, and that saving and loading change nothing. The moves come from a seed, so two
 * players given the same seeds must stay alike, though one truly reloads and the other pretends
 * to. After each move the Auditor compares the items it finds with those its books predict from
 * the announced events. A second test damages the saved states one at a time and accepts a
 * refusal, but no crash.
 */
#include <set>

#include "core/Mutation.h"
#include "core/logic/ModuleRegistry.h"
#include "rules/RulesTest.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/economy/ItemsTradeModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/longrun/RandomPlayer.h"
#include "rules/player/StatisticModule.h"
#include "rules/quests/QuestModule.h"
#include "rules/world/FurnitureModule.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt::test {
namespace {

// Used both to create the quests and to expect their rewards. The last one asks for 5 + 40 * 23 =
// 925 units, so a higher number needs a longer run.
constexpr int QuestCount = 24;

// With a sign of -1 the contents are taken off the tally. Entries of zero may remain, which Check
// removes.
void AddTo(Tally& tally, const IStorage& storage, int sign = 1) {
    for (const SharedStack& slot : storage.GetAllElements()) tally[slot->ItemId()] += sign * slot->Count;
}

/// Keeps the books of a game: all that is in it must be explained by what the player did and the rules announced.
class Auditor : public Tracked {
public:
    // Holdings reads _core, so _core must stay declared before _expected: members are initialized
    // in the order of their declaration. What was dealt so far is already in that first count and
    // is therefore cleared.
    explicit Auditor(RandomPlayer& player) : _player(player), _core(player.Core()), _expected(Holdings()) {
        _player.dealt.clear();
        _core.Get<StatisticModule>().onStatsChanged.Add(this, &Auditor::OnCounted);
        _core.EventManager.SubscribeTo(this, &Auditor::OnBroken);
        _core.EventManager.SubscribeTo(this, &Auditor::OnRewarded);
        TakeStock();
    }

    void Check() {
        // Emptied as it is read, so that no gift is booked twice.
        for (const auto& [item, count] : std::exchange(_player.dealt, {})) _expected[item] += count;
        for (const auto& [id, storage] : _perishable) {
            // A perishable storage that is gone, or whose id now belongs to another object, took
            // its contents with it. The kept pointer still gives access to them.
            const auto* present = Find(_core.Get<StoragesModule>().State.Storages, id);
            if (!present || *present != storage) AddTo(_expected, *storage, -1);
        }

        Tally holdings = Holdings();
        // These two go without a word: a flask that finds no room, and fuel that is lit.
        Forgive(holdings, "res_empty_flask", std::exchange(_drinks, 0));
        // The player may have stoked a cold oven since the last check, which lights one unit at once.
        Forgive(holdings, "coal", FuelEnds() != _fuelEnds ? _coalInOvens + 1 : 0);
        // A tally with an item at zero and one without that item are unequal as maps, though they
        // mean the same.
        for (Tally* tally : {&holdings, &_expected})
            std::erase_if(*tally, [](const auto& entry) { return entry.second == 0; });
        EXPECT_EQ(holdings, _expected);

        // A multiset, so that an id claimed by two owners appears twice and fails the comparison.
        std::multiset<int> owned = PerishableIds();
        owned.insert(_core.Get<FurnitureModule>().GetContainers().back().IntID);
        for (const auto& [id, fabrique] : _core.Get<FabriquesModule>().State.Fabriques)
            owned.insert(fabrique->InventoryId);
        std::multiset<int> registered;
        for (const auto& [id, storage] : _core.Get<StoragesModule>().State.Storages) registered.insert(id);
        EXPECT_EQ(owned, registered) << "every storage has exactly one owner";
        TakeStock();
    }

private:
    void OnCounted(ActionType type, std::string_view id, int total) {
        const std::string item(id);
        // The event carries a running total, and the books need the difference: 12 after 9 means 3
        // more.
        const int count = total - std::exchange(_totals[{type, item}], total);
        if (type == ActionType::Harvest) _expected[item] += count;
        if (type == ActionType::Use) {
            _expected[item] -= count;
            // Drinking leaves an empty flask. It is booked as received, and the counter lets Check
            // forgive it if it found no room.
            if (item == "food_water") {
                ++_expected["res_empty_flask"];
                ++_drinks;
            }
        }
        if (type == ActionType::Craft) OnMade(*Definitions::TryGetRecipe(item));
        if (type == ActionType::Smelt) {
            OnMade(*Definitions::Get<FabriqueReciepes>([&](const auto& recipe) { return recipe.ProductId == item; }));
            ++_player.feats["made " + item];
        }
    }

    // Takes any recipe that has a product, a count and requirements, and books it as made once.
    void OnMade(const auto& recipe) {
        _expected[recipe.ProductId] += recipe.Count;
        for (const auto& [item, count] : recipe.Requirements) _expected[item] -= count;
    }

    void OnBroken(const SomethingBrokenEvent& event) {
        --_expected[event.ID];
        ++_player.feats["broke something"];
    }

    void OnRewarded(const QuestRewardTakenEvent& event) {
        for (const auto& [item, count] : event.Quest->QuestRewardItem) _expected[item] += count;
        ++_player.feats["rewarded"];
    }

    void Forgive(Tally& holdings, const std::string& item, int limit) {
        // Lowers the expectation by what is missing, within the limit: with 5 expected, 3 held and
        // a limit of 1 it becomes 4, and Check still fails. A surplus gives a negative difference,
        // is clamped to 0 and so is never excused.
        _expected[item] -= std::clamp(_expected[item] - holdings[item], 0, limit);
    }

    Tally Holdings() const {
        Tally tally;
        auto& storages = _core.Get<StoragesModule>();
        // Storages 0 and 1 are not among the registered ones and are added separately. Mail and
        // goods already handed over in a trade also still count as being in the game.
        for (const int id : {0, 1}) AddTo(tally, storages.GetById(id));
        for (const auto& [id, storage] : storages.State.Storages) AddTo(tally, *storage);
        for (const auto& entry : _core.Get<MailStorageModule>().GetAllItems()) tally[entry->ItemId] += entry->Count;
        for (const auto& [id, lines] : _core.Get<ItemsTradeModule>().State.Trades)
            for (const auto& [hash, line] : lines) tally[Definitions::Item(hash).Id] += line.Added;
        return tally;
    }

    /// The storages that may go with their contents: those of island objects and of the corpse.
    std::multiset<int> PerishableIds() const {
        std::multiset<int> ids;
        auto& islands = _core.Get<IslandObjectsModule>();
        for (const auto& [scene, island] : islands.State.Info)
            if (island)
                for (const auto& [index, object] : island->Objects) ids.insert(object->InventoryId);
        if (const auto death = islands.GetDieInfo(); death && !death->NotFinished) ids.insert(death->InventoryId);
        return ids;
    }

    // The times come in the order of the map's keys, so two lists differ when a fabrique was added
    // or its fuel was lit.
    std::vector<int64_t> FuelEnds() const {
        std::vector<int64_t> ends;
        for (const auto& [id, fabrique] : _core.Get<FabriquesModule>().State.Fabriques)
            ends.push_back(fabrique->EndFuelTime);
        return ends;
    }

    // Must come last in a check, since it overwrites what the check compares with.
    void TakeStock() {
        _perishable.clear();
        for (const int id : PerishableIds()) _perishable[id] = _core.Get<StoragesModule>().State.Storages.at(id);
        _fuelEnds = FuelEnds();
        _coalInOvens = 0;
        for (const auto& [id, fabrique] : _core.Get<FabriquesModule>().State.Fabriques)
            _coalInOvens += _core.Get<StoragesModule>().Count(fabrique->InventoryId, "coal");
    }

    RandomPlayer& _player;
    SharedLogicCore& _core;
    Tally _expected;
    std::map<std::pair<ActionType, std::string>, int> _totals;
    // Shared ownership keeps a storage readable after the game has dropped it.
    std::map<int, std::shared_ptr<GameItemStorage>> _perishable;
    std::vector<int64_t> _fuelEnds;
    int _coalInOvens = 0;
    int _drinks = 0;
};

// The parameter is the seed from which all the choices of a run are drawn.
class LongRun : public RulesTest, public testing::WithParamInterface<uint64_t> {
protected:
    LongRun() {
        // Coal is the only fuel, so that the books of everything else are exact.
        design.Set("ResourceGameItem", R"({"Id": "coal", "StackSize": 10, "BaseFuelTime": 100})");
        for (const char* id :
             {"wood", "stone", "grass", "rope", "plank", "ore", "ingot", "scrap_copper", "empty_flask"})
            design.Add("ResourceGameItem", fmt::format(R"({{"Id": "res_{}", "StackSize": 10}})", id));
        for (const char* scene : {"HomeLocation", "Grove", "Trader", "Cliffs"})
            design.SetMap(scene,
                          R"({"Objects": {"0": {"ConfigID": "crate"}, "1": {"ObjectID": 1, "ConfigID": "crate"}}})");

        // Rewards that are paid in the middle of a move.
        for (int i = 0; i < QuestCount; ++i) {
            design.Add("QuestConfig", fmt::format(R"({{"Id": "quest{}", "AutoReward": true, "QuestRewardExp": 20,
                "QuestRewardMoney": 10, "QuestRewardItem": {{"res_stone": 7, "{}": 1}}}})",
                                                  i, i % 2 ? "bag_small" : "weapon_spear"));
            // The thresholds are spread over the run: 5, 45, 85 and so on.
            design.Add("QuestConditionsConfig", fmt::format(R"({{"QuestId": "quest{}", "ActionType": "Get",
                "ItemIds": ["res_stone", "tool_axe"], "Counter": {}}})",
                                                            i, 5 + 40 * i));
        }
    }

    /// The modules whose states differ.
    static std::vector<std::string> Differences(RandomPlayer& one, RandomPlayer& other) {
        auto ones = Serializer::Deserialize<SaveMap>(one.Save());
        auto others = Serializer::Deserialize<SaveMap>(other.Save());
        std::vector<std::string> names;
        // A state absent from both saves counts as equal, since the lookup gives an empty one on
        // either side.
        for (const auto& [hash, type] : one.Core().Registry.HashMaps().HashToTypeMap)
            if (ones[hash] != others[hash]) names.push_back(type->SimpleName());
        return names;
    }
};

TEST_P(LongRun, NothingAppearsOrVanishesAndReloadingChangesNothing) {
    RandomPlayer steady;
    RandomPlayer reloading;
    // Follows the steady player, because it holds a reference to the core, and this player's is
    // not reloaded.
    Auditor auditor(steady);
    Random fate(GetParam());

    // Stops at the first failure, as the later steps would build on books that are already wrong.
    for (int step = 0; step < 8000 && !HasFailure(); ++step) {
        const uint64_t seed = fate.Next();
        const std::string_view action = steady.Act(seed);
        SCOPED_TRACE(fmt::format("step {}: {}", step, action));
        ASSERT_EQ(reloading.Act(seed), action);
        auditor.Check();

        Wait(fate.Range(0, 500) == 0 ? 12 * Day : fate.Range(0, 30'000));
        // A dead player reloads about once in five steps, a living one about once in 26, so that
        // quitting while dead occurs often enough.
        if (fate.Range(0, steady.IsDead() ? 4 : 25) == 0) {
            steady.PretendToReload();
            reloading.Reload();
            auditor.Check();
        }
        if (fate.Range(0, 15) == 0) {
            EXPECT_THAT(Differences(steady, reloading), testing::IsEmpty());
            // Comparing has saved both games, and saving must not move an item either.
            auditor.Check();
        }
    }

    // A run that never got to these would prove little.
    for (const char* feat : {"crafted", "ran short", "made res_ingot", "made res_plank", "sped up", "repaired",
                             "traded", "broke something", "emptied a corpse", "came back for a mark", "quit while dead",
                             "had no room", "used a bag", "reached Grove", "reached Trader"})
        EXPECT_GT(steady.feats[feat], 0) << feat;
    EXPECT_EQ(steady.feats["rewarded"], QuestCount);
}

TEST_P(LongRun, ADamagedStateIsReadOrRefusedButNeverCrashes) {
    RandomPlayer player;
    Random fate(GetParam());
    for (int step = 0; step < 300; ++step, Wait(10 * Second)) player.Act(fate.Next());
    const auto states = Serializer::Deserialize<SaveMap>(player.Save());

    int refused = 0;
    for (const auto& [hash, state] : states) {
        for (int i = 0; i < 40; ++i) {
            // Starts from the intact states again, so that one state is damaged at a time and the
            // damage does not add up.
            SaveMap damaged = states;
            damaged[hash] = Mutated(state, fate);
            try {
                Load(Serializer::Serialize(damaged));
                // Fetching each module and saving again also finds a state that loads but fails
                // when it is used.
                for (const ModuleType& type : core->Registry.Types()) core->Get(*type.type);
                Save();
            } catch (const std::exception&) {
                ++refused;
            }
        }
    }
    // Had nothing been refused, the damage would have been too slight to test anything.
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongRun, testing::Values(1, 2, 3));

} // namespace
} // namespace mt::test
