/*
 * Adds and spends marks, refusing a change that would leave the range from 0 to MaxMarks.
 */
#include "rules/economy/BlackMarkModule.h"

namespace mt {

bool BlackMarkModule::AddMark(int amount) {
    // Compared with the room left, so no sum can overflow: at 250 marks, 4 fit and 5 are refused.
    if (amount < 0 || amount > MaxMarks - State.AmountOfMarks) return false;
    State.AmountOfMarks += amount;
    PushEvent(BlackMarksChangedEvent{});
    return true;
}

bool BlackMarkModule::SpendMarks(int amount) {
    if (amount < 0 || amount > State.AmountOfMarks) return false;
    State.AmountOfMarks -= amount;
    PushEvent(BlackMarksChangedEvent{});
    return true;
}

} // namespace mt
