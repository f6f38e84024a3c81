/*
 * Ties a broken fabrique to a trade and waits for that trade to be completed. The pair is stored
 * in two maps, one for each direction, which must be changed together: registration fills both,
 * and completion clears both before it asks `FabriquesModule` for the repair.
 */
#include "rules/crafting/BrokenFabriquesModule.h"

#include "rules/crafting/FabriquesModule.h"
#include "rules/design/Definitions.h"
#include "rules/economy/ItemsTradeModule.h"

namespace mt {

void BrokenFabriquesModule::RegisterBrokenFabrique(int fabriqueId, std::string_view fabriqueNameId) {
    if (State.Contracts.contains(fabriqueId)) throw Error("fabriqueId already registered");
    const auto* preBuild =
        Definitions::Get<PreBuilds>([&](const PreBuilds& record) { return record.ProductID == fabriqueNameId; });
    if (!preBuild) throw Error("no PreBuilds record has the product {}", fabriqueNameId);

    // The trade is registered only after both checks, so a refused call leaves no trade without a
    // fabrique.
    const int tradeId = Get<ItemsTradeModule>().RegisterTrade(preBuild->DropID);
    State.Contracts[fabriqueId] = tradeId;
    State.ReversedContracts[tradeId] = fabriqueId;
}

int BrokenFabriquesModule::GetTradeIdByFabrique(int id) const {
    const int32_t* tradeId = Find(State.Contracts, id);
    if (!tradeId) throw Error("fabrique {} has no repair contract", id);
    return *tradeId;
}

void BrokenFabriquesModule::AfterSetState() {
    SharedLogic.EventManager.SubscribeTo(this, &BrokenFabriquesModule::OnTradeComplete);
}

void BrokenFabriquesModule::OnTradeComplete(const ItemsTradeCompleteEvent& event) {
    // `extract` removes the entry but keeps it readable through the handle, so `mapped()` still
    // gives the fabrique below. The handle is empty for a trade that belongs to no fabrique, and
    // such events are ignored.
    const auto contract = State.ReversedContracts.extract(event.IndxOfTrade);
    if (!contract) return;
    State.Contracts.erase(contract.mapped());
    Get<FabriquesModule>().SetFabriqueToNormal(contract.mapped());
}

} // namespace mt
