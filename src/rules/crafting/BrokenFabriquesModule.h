#pragma once

#include <map>
#include <string_view>

#include "core/logic/ModuleBase.h"

namespace mt {

struct ItemsTradeCompleteEvent;

struct BrokenFabriquesState {
    /// From trade to fabrique, and back.
    std::map<int32_t, int32_t> ReversedContracts;
    std::map<int32_t, int32_t> Contracts;

    auto Serialized() { return std::tie(ReversedContracts, Contracts); }
};

/// Gives each broken oven or factory a delivery contract, and repairs it when that is completed.
class BrokenFabriquesModule : public ModuleBase<BrokenFabriquesState> {
public:
    using ModuleBase::ModuleBase;

    /// Throws when the fabrique has a contract already, or no `PreBuilds` record names its furniture item.
    void RegisterBrokenFabrique(int fabriqueId, std::string_view fabriqueNameId);
    /// Throws when the fabrique has no contract.
    int GetTradeIdByFabrique(int id) const;

private:
    void AfterSetState() override;

    void OnTradeComplete(const ItemsTradeCompleteEvent& event);
};

} // namespace mt
