#pragma once

namespace mt {

/// In the paid edition, once the tutorial is completed: mails the gift and says so, unless this game has had it.
void OfferStartGift();

} // namespace mt
