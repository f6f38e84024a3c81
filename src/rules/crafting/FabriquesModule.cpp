/*
 * Owns the ovens and factories by id and keeps them up to date with the clock. Each has a storage
 * of its own, and a change in any of these storages updates all fabriques, as do loading and
 * speeding up. The production itself is worked out by `CatchUp`, after which this module informs
 * the storage's listeners and the statistics. Broken ones get their contract on registration and
 * come back through `SetFabriqueToNormal`.
 */
#include "rules/crafting/FabriquesModule.h"

#include <algorithm>

#include "core/SharedTime.h"
#include "rules/crafting/BrokenFabriquesModule.h"
#include "rules/crafting/FabriqueCatchUp.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MoneyModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/StatisticModule.h"

namespace mt {

int FabriquesModule::RegisterNew(std::string_view fabriqueId, FabriqueState state) {
    const auto* furniture = Definitions::TryGet<FurnituresItems>(fabriqueId);
    if (!furniture || (furniture->Type != FurnitureType::oven && furniture->Type != FurnitureType::factory))
        throw Error("fabriqueId {}", fabriqueId);

    // Takes the lowest free id: with 0, 1 and 3 in use, the new one gets 2. The id of a removed
    // fabrique is therefore given out again.
    int id = 0;
    while (State.Fabriques.contains(id)) ++id;
    const auto fabrique = std::make_shared<ConcreteFabriqueState>(ConcreteFabriqueState{
        .InventoryId = Get<StoragesModule>().RegisterStorage(FabriqueSlots::Count),
        .FactoryId = furniture->Id,
        .StateOfFabrique = state,
    });
    State.Fabriques.emplace(id, fabrique);
    WatchStorage(*fabrique);
    // Comes last because the contract is filed under the id, which must already belong to a
    // fabrique.
    if (state == FabriqueState::Broken) Get<BrokenFabriquesModule>().RegisterBrokenFabrique(id, fabriqueId);
    return id;
}

void FabriquesModule::UnRegisterFabrique(int id) {
    // The storage's id is known only through the entry, so the storage goes first. An unknown id
    // throws before anything is removed.
    Get<StoragesModule>().UnRegisterStorage(Require(id).InventoryId);
    State.Fabriques.erase(id);
    PushEvent(FabriquesModuleChangeEvent{});
}

void FabriquesModule::SetFabriqueToNormal(int fabriqueId) {
    ConcreteFabriqueState& fabrique = Require(fabriqueId);
    // Keeps a repeated call from counting the repair twice in the statistics.
    if (fabrique.StateOfFabrique == FabriqueState::Normal) return;
    auto& statistics = Get<StatisticModule>();
    statistics.StoreStatitic(ActionType::Build, fabrique.FactoryId, 1);
    statistics.StoreStatitic(ActionType::PrebuildRecovery, fabrique.FactoryId, 1);
    fabrique.StateOfFabrique = FabriqueState::Normal;
    PushEvent(FabriqueStateChangeEvent{});
}

bool FabriquesModule::IsFabriqueEmpty(int id) const { return Get<StoragesModule>().IsEmpty(Require(id).InventoryId); }

const FabriqueReciepes* FabriquesModule::GetReciepFromItemsAndFabrique(const std::vector<SharedStack>& items,
                                                                       const ConcreteFabriqueState& state) {
    return MatchRecipe(items, state);
}

// An oven's remainder is as of its last update, since it depends on the fuel. A factory's follows
// from the clock and is never below 0.
int64_t FabriquesModule::GetMsToEnd(const ConcreteFabriqueState& state) {
    return state.IsOven() ? state.MsToEnd : std::max<int64_t>(state.EndTimeStamp - SharedTime::GetTimestamp(), 0);
}

void FabriquesModule::UpdateState() {
    // Listeners run between the fabriques, and may add or remove some.
    for (auto entry = State.Fabriques.begin(); entry != State.Fabriques.end();) {
        const int id = entry->first;
        Update(*entry->second);
        // Searches again by key instead of advancing the iterator, which would be invalid if a
        // listener had removed this entry. If 1 is removed while 0 is updated, the search goes on
        // to 2.
        entry = State.Fabriques.upper_bound(id);
    }
    PushEvent(FabriquesModuleChangeEvent{});
}

int FabriquesModule::GetSpeedUpPrice(int id) const {
    const int64_t seconds = SharedTime::FromMSToSec(GetMsToEnd(Require(id)));
    // One unit of money for each minute begun, and at least one: 60 seconds cost 1, 61 cost 2, and
    // 0 still cost 1.
    return static_cast<int>(std::max<int64_t>((seconds + 59) / 60, 1));
}

int FabriquesModule::SpeedUpCurReciepe(int fabriqueId) {
    // Brings the remaining time up to now, so that the price does not cover work already done.
    UpdateState();
    const int price = GetSpeedUpPrice(fabriqueId);
    // Without enough money the call ends here with -1, and the cycle runs on as before.
    if (!Get<MoneyModule>().SpendMoney(price)) return -1;

    ConcreteFabriqueState& fabrique = Require(fabriqueId);
    // One millisecond in the past, so the update below finds the end already reached.
    const int64_t justNow = SharedTime::GetTimestamp() - 1;
    if (fabrique.IsOven()) {
        // The fuel that the rest of the cycle would have burnt is used up.
        fabrique.EndFuelTime = std::max(fabrique.EndFuelTime - fabrique.MsToEnd, justNow);
        fabrique.MsToEnd = 0;
        // A waiting oven would otherwise only look for fuel in the next step, and without any the
        // paid cycle would stay unfinished.
        fabrique.IsProgressStoped = false;
    } else {
        fabrique.EndTimeStamp = justNow;
    }
    // Delivers the product: the lines above only moved the end of the cycle.
    UpdateState();
    return price;
}

void FabriquesModule::AfterSetState() {
    for (const auto& [id, fabrique] : State.Fabriques) WatchStorage(*fabrique);
    // Catches up on the time since the state was saved.
    UpdateState();
    // It hears of completed repairs only once it exists.
    Get<BrokenFabriquesModule>();
}

ConcreteFabriqueState& FabriquesModule::Require(int id) const {
    const auto* fabrique = Find(State.Fabriques, id);
    if (!fabrique) throw Error("id is out of range: there is no fabrique {}", id);
    return **fabrique;
}

void FabriquesModule::WatchStorage(const ConcreteFabriqueState& fabrique) {
    Get<StoragesModule>().SubscribeToChange(this, &FabriquesModule::UpdateState, fabrique.InventoryId);
}

void FabriquesModule::Update(ConcreteFabriqueState& fabrique) {
    IStorage& storage = Get<StoragesModule>().GetById(fabrique.InventoryId);
    const FabriqueReport report = CatchUp(fabrique, storage, SharedTime::GetTimestamp());
    // Listeners may come back into `UpdateState`. By now `CatchUp` has finished and moved
    // `LastCheckedTime`, so the same cycles are not played twice.
    if (report.storageChanged) storage.InvokeChange();
    for (const auto& [type, id, count] : report.deeds) Get<StatisticModule>().StoreStatitic(type, id, count);
}

} // namespace mt
