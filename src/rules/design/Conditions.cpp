/*
 * Evaluates a designed comparison of two integers, the first on the left: `Less` with 3 and 5
 * holds, since 3 < 5.
 */
#include "rules/design/Conditions.h"

#include "engine/base/Error.h"

namespace mt {

bool ConfigUtils::CompareByType(CompareType howCompare, int countTo, int countWith) {
    switch (howCompare) {
        case CompareType::Less: return countTo < countWith;
        case CompareType::LessEqual: return countTo <= countWith;
        case CompareType::Equal: return countTo == countWith;
        case CompareType::Greater: return countTo > countWith;
        case CompareType::GreaterEqual: return countTo >= countWith;
        case CompareType::NotEqual: return countTo != countWith;
        case CompareType::None: break;
    }
    // Reached by `None` and by a number outside the enum, as the switch has no default.
    throw Error("Compare Type is not valid!");
}

} // namespace mt
