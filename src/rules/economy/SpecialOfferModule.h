#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

/// An offer has been started, shown, bought or stopped.
struct SpecialOfferChangedEvent {};

struct SpecialOffer {
    std::string OfferId;
    /// Of the time on show: as planned while the offer waits, and then the moment it was first shown.
    int64_t StartTime = 0;
    /// -1 lists the offer as active whatever its timers say. The rules never write it.
    int64_t lifeTime = 0;
    bool IsActiveOffer = false;
    /// Since the offer was last stopped.
    int32_t BuyCounter = 0;
    bool IsOfferShowed = false;
    int64_t StartDelayTime = 0;

    auto Serialized() {
        return std::tie(OfferId, StartTime, lifeTime, IsActiveOffer, BuyCounter, IsOfferShowed, StartDelayTime);
    }
};

struct SpecialOfferObject {
    std::vector<SpecialOffer> SpecialOfferObjets;

    auto Serialized() { return std::tie(SpecialOfferObjets); }
};

/// The timers and purchase counts of the offers. One is started, waits out its delay, is on show for a time, and then
/// cools down. When to start or stop one is for the caller to decide. An unknown id throws; times left are in seconds.
class SpecialOfferModule : public ModuleBase<SpecialOfferObject> {
public:
    using ModuleBase::ModuleBase;

    void AddItem(const SpecialOffer& offer) { State.SpecialOfferObjets.push_back(offer); }
    const SpecialOffer& GetOffer(std::string_view offerId) const;
    std::vector<std::string> GetActveOffersIds() const;

    void StartOffer(std::string_view offerId);
    void FirstShowOffer(std::string_view offerId);
    void StopOffer(std::string_view offerId);
    /// Counts a purchase, and stops the offer when no more can follow.
    void BuyOffer(std::string_view offerId);

    bool IsOfferActive(std::string_view offerId) const { return GetOffer(offerId).IsActiveOffer; }
    bool CanShowOffer(std::string_view offerId) const;
    bool CanBuyOffer(std::string_view offerId) const;
    int BuyCountLeft(std::string_view offerId) const;
    int64_t GetDelayTimerLeft(std::string_view offerId) const;
    int64_t GetShowTimeLeft(std::string_view offerId) const;
    /// The cooldown counts from the end of the time on show, also when the offer was stopped earlier.
    int64_t GetCooldownTimeLeft(std::string_view offerId) const;

private:
    void AfterSetState() override;
    SpecialOffer& Edit(std::string_view offerId);
};

} // namespace mt
