/*
 * Looks up the furniture record behind a fabrique on each call, so that its kind follows the
 * design data and is not stored in the save.
 */
#include "rules/crafting/ConcreteFabriqueState.h"

#include "rules/design/Definitions.h"

namespace mt {

const FurnituresItems& ConcreteFabriqueState::FurnitureItem() const {
    return Definitions::Require<FurnituresItems>(FactoryId);
}

bool ConcreteFabriqueState::IsOven() const {
    const FurnitureType type = FurnitureItem().Type;
    if (type != FurnitureType::oven && type != FurnitureType::factory) throw Error("FurnitureType");
    return type == FurnitureType::oven;
}

} // namespace mt
