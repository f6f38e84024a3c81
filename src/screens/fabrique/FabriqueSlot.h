#pragma once

#include "rules/crafting/ConcreteFabriqueState.h"
#include "screens/cells/ItemCell.h"

namespace mt {

enum class FabriqueSlotType { Result, Fire, Item };

/// A workshop's input, fuel or output.
class FabriqueSlot : public ItemCell, public IStoragableSlot {
public:
    void Declare(Fields& fields) override;
    void Configure(const ConcreteFabriqueState& fabriqueState);

    bool CanRecieve(const IGameItemReciever& sender) const override;
    void RecieveGameItem(IGameItemReciever& sender) override;

private:
    void OnCreate() override;

    FabriqueSlotType SlotType = FabriqueSlotType::Item;
    /// The fuel's: what is left of the unit that burns.
    Ref<Image> _fireImage;
    /// The output's: what is being made.
    Ref<Image> _preview;
};

} // namespace mt
