/*
 * Keeps one saved record per shop card, found by the hash of the card's id, and answers from it
 * whether the card can be taken. Buying and watching a video both work on a copy of the record,
 * which `Count` raises by one, stores and announces. The limit on purchases and the refresh timer
 * are checked separately, and a card is available only when both allow it.
 */
#include "rules/economy/ShopModule.h"

#include "rules/Lookup.h"
#include "rules/Timers.h"
#include "rules/design/Definitions.h"
#include "rules/design/IdHash.h"

namespace mt {

void ShopModule::UpdateItems() {
    for (const ShopResource& resource : Definitions::GetAll<ShopResource>()) SetShopElement(resource);
}

void ShopModule::SetShopElement(const ShopResource& resource) {
    const int32_t id = IdHash(resource.id);
    // A record that exists is left alone, so running this again after each load keeps the saved
    // counts.
    if (!FindBy(State.AllElements, &ShopElement::Id, id)) State.AllElements.push_back({.Id = id});
}

void ShopModule::PurchaseItem(const ShopElement& element) {
    for (ShopElement& stored : State.AllElements)
        if (stored.Id == element.Id) stored = element;
}

void ShopModule::PurchaseElement(const ShopResource& resource) { Count(resource, ElementOf(resource)); }

void ShopModule::WatchAdElement(const ShopResource& resource) {
    ShopElement element = ElementOf(resource);
    // Only a video restarts the refresh timer. `PurchaseElement` leaves the old time in place.
    element.StartRefresh = SharedTime::GetTimestamp();
    Count(resource, element);
}

void ShopModule::Count(const ShopResource& resource, ShopElement element) {
    ++element.PurchaseTimes;
    // `PurchaseItem` only overwrites a record that is already there, so one must exist first or
    // the count would be lost. The event comes last, and its listeners read the new count.
    SetShopElement(resource);
    PurchaseItem(element);
    PushEvent(PurchaseElementEvent{&resource});
}

bool ShopModule::CanBuyCounter(const ShopResource& resource) const {
    return resource.PossibleBuyCounter == -1 || ElementOf(resource).PurchaseTimes < resource.PossibleBuyCounter;
}

int ShopModule::BuyCounterLeft(const ShopResource& resource) const {
    // With a limit of 5 and 2 taken, 3 are left.
    return resource.PossibleBuyCounter < 0 ? -1 : resource.PossibleBuyCounter - ElementOf(resource).PurchaseTimes;
}

int64_t ShopModule::GetTimeLeft(const ShopResource& resource) const {
    return SecondsLeft(ElementOf(resource).StartRefresh, resource.RefreshTimer);
}

bool ShopModule::IsAvailable(const ShopResource& resource) const {
    return CanBuyCounter(resource) && GetTimeLeft(resource) == 0;
}

int ShopModule::GetAvailableCount(std::span<const ShopResource* const> definitions) const {
    return std::ranges::count_if(definitions, [this](const ShopResource* card) { return IsAvailable(*card); });
}

int ShopModule::GetAvailableAdsCount(std::optional<ShopType> shopType) const {
    return std::ranges::count_if(Definitions::GetAll<ShopResource>(), [&](const ShopResource& card) {
        // Without a tab, `value_or` compares the card's tab with itself, so that condition always
        // holds.
        return card.Ads && card.Enabled && card.ShopType == shopType.value_or(card.ShopType) && IsAvailable(card);
    });
}

ShopElement ShopModule::ElementOf(const ShopResource& resource) const {
    const int32_t id = IdHash(resource.id);
    const ShopElement* element = FindBy(State.AllElements, &ShopElement::Id, id);
    return element ? *element : ShopElement{.Id = id};
}

} // namespace mt
