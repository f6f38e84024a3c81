#pragma once

#include <string_view>
#include <vector>

#include "rules/crafting/ConcreteFabriqueState.h"
#include "rules/design/Conditions.h"
#include "rules/design/CraftRecords.h"
#include "rules/items/IStorage.h"

namespace mt {

/// What happened in an oven or a factory, for the caller to announce.
struct FabriqueReport {
    struct Deed {
        ActionType type;
        std::string_view id;
        int count;
    };

    /// For the statistics, in order.
    std::vector<Deed> deeds;
    /// The storage's listeners should hear of a slot that ran empty.
    bool storageChanged = false;
};

/// The first of the fabrique's recipes for which there is input and room, or null.
const FabriqueReciepes* MatchRecipe(const std::vector<SharedStack>& slots, const ConcreteFabriqueState& fabrique);

/// Plays through all that the fabrique has done up to now, cycle by cycle. It calls no listener, since a listener may
/// ask for another update and must not find a cycle half done.
FabriqueReport CatchUp(ConcreteFabriqueState& fabrique, IStorage& storage, int64_t now);

} // namespace mt
