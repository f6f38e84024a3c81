/*
 * Decides afresh each frame whether the connection notice is due and switches both images to
 * match. Until Init has supplied the logic, they stay hidden.
 */
#include "kit/StatusesShower.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "host/TessarySharedLogic.h"

namespace mt {

void StatusesShower::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_blockImage));
    fields.Required(MT_FIELD(_noWifiImage));
    fields.Required(MT_FIELD(_title));
    fields.Required(MT_FIELD(_description));
}

void StatusesShower::OnFrame() {
    const bool refused = _sharedLogic && _sharedLogic->IsKeyRefused();
    const bool shown =
        _sharedLogic && !_sharedLogic->IsInitialized() && (refused || _sharedLogic->IsLongWithoutServer());
    // The texts are set while the notice is up, so one that turns from unreachable to refused
    // changes its wording.
    if (shown) {
        _title->SetKey(refused ? "server_refused_title" : "no_server_title");
        _description->SetKey(refused ? "server_refused_description" : "no_server_description");
    }
    _blockImage->Owner().SetActive(shown);
    _noWifiImage->Owner().SetActive(shown);
    // The scale swings between 1 and 1.5: at time 0.75 PingPong gives 0.25, and so 1.25.
    if (shown) _noWifiImage->Owner().SetLocalScale(1 + PingPong(static_cast<float>(Time::Now()), 0.5f));
}

} // namespace mt
