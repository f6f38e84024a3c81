#pragma once

#include "kit/RedrawOnChange.h"
#include "screens/cells/ItemCell.h"

namespace mt {

/// One of the seven slots around the doll.
class EquipmentSlot : public ItemCell {
public:
    void Declare(Fields& fields) override;

    EquipType Type() const { return _type; }
    /// Puts on what a slot of a storage holds, which gets what was worn.
    void ExchangeWith(int storageId, int index) const;

    bool CanRecieve(const IGameItemReciever& sender) const override;
    void RecieveGameItem(IGameItemReciever& sender) override;

private:
    void OnCreate() override;
    void ConfigureByModule();
    bool Fits(const GameItem& item) const;
    void TakeOff() const;

    EquipType _type = EquipType::helm;
    RedrawOnChange _redraw;
};

} // namespace mt
