/*
 * Moves each offer through its stages by changing flags and timestamps in its saved record, while
 * durations and limits come from the design data. `StartOffer` begins the delay, `FirstShowOffer`
 * opens the offer for buying, and `BuyOffer` or `StopOffer` ends it. Nothing here runs on a clock:
 * the time left is worked out from the stored timestamps whenever it is asked for.
 */
#include "rules/economy/SpecialOfferModule.h"

#include "rules/Lookup.h"
#include "rules/Timers.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"

namespace mt {
namespace {

const SpecialOfferConfig& ConfigOf(std::string_view offerId) {
    return RequireBy(Definitions::GetAll<SpecialOfferConfig>(), &SpecialOfferConfig::Id, offerId);
}

} // namespace

void SpecialOfferModule::AfterSetState() {
    // Offers new to the design data get a blank record, and those already in the save keep their
    // progress.
    for (const SpecialOfferConfig& config : Definitions::GetAll<SpecialOfferConfig>())
        if (!FindBy(State.SpecialOfferObjets, &SpecialOffer::OfferId, config.Id)) AddItem({.OfferId = config.Id});
}

const SpecialOffer& SpecialOfferModule::GetOffer(std::string_view offerId) const {
    return RequireBy(State.SpecialOfferObjets, &SpecialOffer::OfferId, offerId);
}

// The reference points into the vector, so it must not be kept across an `AddItem`, which may move
// the records.
SpecialOffer& SpecialOfferModule::Edit(std::string_view offerId) {
    return RequireBy(State.SpecialOfferObjets, &SpecialOffer::OfferId, offerId);
}

std::vector<std::string> SpecialOfferModule::GetActveOffersIds() const {
    std::vector<std::string> ids;
    for (const SpecialOffer& offer : State.SpecialOfferObjets) {
        // A save may hold an offer that has left the design data since.
        if (!Definitions::TryGet<SpecialOfferConfig>(offer.OfferId)) continue;
        // The -1 is tested first, so such an offer is listed even when it is not active or its
        // time has run out.
        if (offer.lifeTime == -1 || (offer.IsActiveOffer && GetShowTimeLeft(offer.OfferId) > 0))
            ids.push_back(offer.OfferId);
    }
    return ids;
}

void SpecialOfferModule::StartOffer(std::string_view offerId) {
    // Looked up before anything is written, so an offer without a config throws and its record
    // stays as it was.
    const int64_t delay = ConfigOf(offerId).DelayTimer;
    SpecialOffer& offer = Edit(offerId);
    offer.StartDelayTime = SharedTime::GetTimestamp();
    // Started at 1000 with a delay of 60, the offer is planned to show from 1060.
    offer.StartTime = SecondsLater(offer.StartDelayTime, delay);
    offer.IsActiveOffer = true;
    PushEvent(SpecialOfferChangedEvent{});
}

void SpecialOfferModule::FirstShowOffer(std::string_view offerId) {
    SpecialOffer& offer = Edit(offerId);
    // Replaces the planned time, so an offer first seen late still gets its full time on show.
    offer.StartTime = SharedTime::GetTimestamp();
    offer.IsOfferShowed = true;
    PushEvent(SpecialOfferChangedEvent{});
}

// `StartTime` is kept, because the cooldown is still counted from it.
void SpecialOfferModule::StopOffer(std::string_view offerId) {
    SpecialOffer& offer = Edit(offerId);
    offer.BuyCounter = 0;
    offer.IsActiveOffer = false;
    offer.IsOfferShowed = false;
    PushEvent(SpecialOfferChangedEvent{});
}

void SpecialOfferModule::BuyOffer(std::string_view offerId) {
    ++Edit(offerId).BuyCounter;
    // With a limit of 1, the first purchase leaves 0, so the offer stops and its counter returns
    // to 0. `StopOffer` pushes the event itself, hence the early return.
    if (!CanBuyOffer(offerId)) return StopOffer(offerId);
    PushEvent(SpecialOfferChangedEvent{});
}

bool SpecialOfferModule::CanShowOffer(std::string_view offerId) const {
    return IsOfferActive(offerId) && GetDelayTimerLeft(offerId) == 0 && !GetOffer(offerId).IsOfferShowed;
}

bool SpecialOfferModule::CanBuyOffer(std::string_view offerId) const {
    return IsOfferActive(offerId) && BuyCountLeft(offerId) > 0 && GetOffer(offerId).IsOfferShowed;
}

int SpecialOfferModule::BuyCountLeft(std::string_view offerId) const {
    return ConfigOf(offerId).PossibleBuyCounter - GetOffer(offerId).BuyCounter;
}

int64_t SpecialOfferModule::GetDelayTimerLeft(std::string_view offerId) const {
    const int64_t delay = ConfigOf(offerId).DelayTimer;
    return delay == 0 ? 0 : SecondsLeft(GetOffer(offerId).StartDelayTime, delay);
}

int64_t SpecialOfferModule::GetShowTimeLeft(std::string_view offerId) const {
    return SecondsLeft(GetOffer(offerId).StartTime, ConfigOf(offerId).Timer);
}

int64_t SpecialOfferModule::GetCooldownTimeLeft(std::string_view offerId) const {
    const SpecialOfferConfig& config = ConfigOf(offerId);
    // Shown at 1000 with a timer of 100 and a cooldown of 50, the offer is cool at 1150. While it
    // is still on show, the result includes the rest of that time.
    return SecondsLeft(GetOffer(offerId).StartTime, config.Timer + config.CooldownTimer);
}

} // namespace mt
