/*
 * Keeps the coin balance: a price it covers is taken whole, and a larger one changes nothing and
 * reports the shortfall.
 */
#include "rules/economy/MoneyModule.h"

namespace mt {

void MoneyModule::AddMoney(int amount) {
    State.AmountOfMoney += std::max(amount, 0);
    PushEvent(MoneyChangedEvent{});
}

bool MoneyModule::SpendMoney(int amount) {
    if (amount > State.AmountOfMoney) {
        // With 30 coins and a price of 50, the event carries 20.
        PushEvent(SpendMoneyFalseEvent{static_cast<uint32_t>(amount - State.AmountOfMoney)});
        return false;
    }
    State.AmountOfMoney -= std::max(amount, 0);
    PushEvent(MoneyChangedEvent{});
    return true;
}

} // namespace mt
