#include "screens/cells/RewardItemVsCount.h"

#include "engine/ui/Ui.h"
#include "ui/Icons.h"
#include "ui/hints/TouchHandlers.h"

namespace mt {

void RewardItemVsCount::Declare(Fields& fields) {
    fields.Required("_icon", _icon);
    fields.Required("_count", _count);
    fields.Optional("_hintAlpha", _hintAlpha);
}

void RewardItemVsCount::Setup(const GameItem& item, int count) {
    _icon->sprite = LoadIcon(item);
    _count->SetText(std::to_string(count));
    Owner().GetOrAdd<ImmediateHintTouch>().Setup(&item, _hintAlpha);
}

} // namespace mt
