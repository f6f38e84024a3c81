/*
 * Fills a cell with an item's icon and count and sets up its hint; GetOrAdd lets Setup run again
 * without adding a second hint handler.
 */
#include "screens/cells/RewardItemVsCount.h"

#include "engine/ui/Ui.h"
#include "kit/Icons.h"
#include "kit/hints/TouchHandlers.h"

namespace mt {

void RewardItemVsCount::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_icon));
    fields.Required(MT_FIELD(_count));
    fields.Optional(MT_FIELD(_hintAlpha));
}

void RewardItemVsCount::Setup(const GameItem& item, int count) {
    _icon->sprite = LoadIcon(item);
    _count->SetText(std::to_string(count));
    Owner().GetOrAdd<ImmediateHintTouch>().Setup(&item, _hintAlpha);
}

} // namespace mt
