#pragma once

#include "core/logic/ModuleBase.h"
#include "rules/design/ShopRecords.h"

namespace mt {

/// The card was bought, or its video watched.
struct PurchaseElementEvent {
    const mt::ShopResource* ShopResource;
};

struct ShopElement {
    /// When the card's video was last watched.
    int64_t StartRefresh = 0;
    /// Purchases and videos together. Never reset.
    int32_t PurchaseTimes = 0;
    /// The hash of the card's id.
    int32_t Id = 0;

    auto Serialized() { return std::tie(StartRefresh, PurchaseTimes, Id); }
};

struct AllShopElements {
    std::vector<ShopElement> AllElements;

    auto Serialized() { return std::tie(AllElements); }
};

/// How often each shop card was taken, and when it can be taken again. What a card gives is the shop screen's business.
class ShopModule : public ModuleBase<AllShopElements> {
public:
    using ModuleBase::ModuleBase;

    /// Gives every card of the design data its record.
    void UpdateItems();
    void SetShopElement(const ShopResource& resource);
    /// Stores a changed record.
    void PurchaseItem(const ShopElement& element);

    void PurchaseElement(const ShopResource& resource);
    void WatchAdElement(const ShopResource& resource);

    bool CanBuyCounter(const ShopResource& resource) const;
    /// -1 for no limit.
    int BuyCounterLeft(const ShopResource& resource) const;
    /// In seconds.
    int64_t GetTimeLeft(const ShopResource& resource) const;
    bool IsAvailable(const ShopResource& resource) const;
    int GetAvailableCount(std::span<const ShopResource* const> definitions) const;
    /// On one tab, or in the whole shop.
    int GetAvailableAdsCount(std::optional<ShopType> shopType = {}) const;

private:
    void AfterSetState() override { UpdateItems(); }
    /// A card without a record has never been taken.
    ShopElement ElementOf(const ShopResource& resource) const;
    void Count(const ShopResource& resource, ShopElement element);
};

} // namespace mt
