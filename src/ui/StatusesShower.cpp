/*
 * Shows a blinking warning while the shared logic is not initialized and the time without internet
 * is over the limit.
 */
#include "ui/StatusesShower.h"

#include "engine/ui/Image.h"
#include "host/TessarySharedLogic.h"

namespace mt {

void StatusesShower::Declare(Fields& fields) {
    fields.Required("_blockImage", _blockImage);
    fields.Required("_noWifiImage", _noWifiImage);
}

void StatusesShower::OnFrame() {
    const bool shown = _sharedLogic && !_sharedLogic->IsInitialized() &&
                       _sharedLogic->WithoutInternetTime > TessarySharedLogic::TimeToShowWarningWirhoutInternet;
    _blockImage->Owner().SetActive(shown);
    _noWifiImage->Owner().SetActive(shown);
    // The scale swings between 1 and 1.5, since `PingPong` runs from 0 to 0.5 and back.
    if (shown) _noWifiImage->Owner().SetLocalScale(1 + PingPong(static_cast<float>(Time::Now()), 0.5f));
}

} // namespace mt
