#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

struct SpendMoneyFalseEvent {
    /// The coins that were missing.
    uint32_t NeededMoney = 0;
};

struct MoneyChangedEvent {};

struct MoneyModuleState {
    int64_t AmountOfMoney = 30;

    auto Serialized() { return std::tie(AmountOfMoney); }
};

/// The player's coins.
class MoneyModule : public ModuleBase<MoneyModuleState> {
public:
    static constexpr std::string_view ItemId = "coins";

    using ModuleBase::ModuleBase;

    int64_t GetMoneyAmount() const { return State.AmountOfMoney; }
    /// A negative amount counts as none, here and in paying.
    void AddMoney(int amount);
    /// Takes all or nothing; a shortfall is announced.
    bool SpendMoney(int amount);
};

} // namespace mt
