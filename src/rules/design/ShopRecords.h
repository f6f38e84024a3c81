#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rules/design/Conditions.h"
#include "rules/design/Localizable.h"

// Design records of the shop, its offers, rewards and contracts. Times are in seconds.

namespace mt {

/// The shop's tabs.
enum class ShopType { Best, Resource, Equipment, Experience, Gold, Mail, BlackMark };

enum class ShopRibbon { Profit, Limited, Hot, Sale, None };

enum class SpecialOfferConditionType {
    BlueprintOpen,
    PlayerLevel,
    ItemEquipped,
    InventorySlotsAvaliable,
    SpecialOfferShowed,
    CurrentIsland,
    IslandEntered,
    TimerBetweenShow,
    SpecialOfferActive,
    SpecialOfferBought,
    IsDeadLastTime,
};

/// One card of the shop.
struct ShopResource {
    std::string id;
    /// Among the shop icons; a card that sells a single item names that item instead.
    std::string ImageName;
    /// The store's product, compared in lower case.
    std::string InappID;
    /// The cards grant the first.
    std::vector<std::string> DropId;
    ShopRibbon SpecialOffer = ShopRibbon::None;
    int LiveTime = 0;
    /// Grants every item that the drop can give, instead of rolling it.
    bool DropAll = false;
    mt::ShopType ShopType = ShopType::Best;
    /// Paid for by watching a video.
    bool Ads = false;
    int ShopOrder = 0;
    bool IsPack = false;
    /// The card of the offer with the same id. Its product is on sale even when the card is not `Enabled`.
    bool IsSpecialOffer = false;
    bool Enabled = false;
    /// -1 for no limit.
    int PossibleBuyCounter = 0;
    int RefreshTimer = 0;
    bool IsLootbox = false;

    std::string GetNameKey() const { return id + "_nameKey"; }
    std::string GetDescriptionKey() const { return id + "_descriptionKey"; }
    std::string GetCounterKey() const { return id + "_counterKey"; }
    std::string GetMasterpackDescriptionKey() const { return id + "_masterpackDescriptionKey"; }

    void Declare(Fields& fields);
};

struct LootboxConfig {
    /// Of the card that sells it.
    std::string Id;
    /// Boxes per purchase.
    int Counter = 0;
    std::string InappID;
    std::string IconName;
    int RerollCount = 0;
    /// Rerolls beyond the list cost its last price; with no list they are free.
    std::vector<int> RerollCosts;
    /// The `LootBoxItem` that goes to the inbox.
    std::string ResID;

    void Declare(Fields& fields);
};

struct SpecialOfferConfig {
    std::string Id;
    std::string IllustrationName;
    /// Among the shop icons.
    std::string IconName;
    /// In percent: the crossed-out price is that much above the real one.
    int Discount = 0;
    std::string InappID;
    std::vector<std::string> DropId;
    /// 1 lists the items in the offer's window.
    int ShowItems = 0;
    int PossibleBuyCounter = 0;
    bool InShop = false;
    bool Enabled = false;
    /// How long it is shown.
    int64_t Timer = 0;
    /// From the end of the showing until it may start again.
    int64_t CooldownTimer = 0;
    /// From its start until it is shown.
    int64_t DelayTimer = 0;

    std::string IllustrationPath() const { return "ILLUSTRATIONS/" + IllustrationName; }

    void Declare(Fields& fields);
};

/// An offer starts when all its conditions hold.
struct SpecialOfferConditionConfig {
    std::string OfferId;
    SpecialOfferConditionType ConditionType = SpecialOfferConditionType::BlueprintOpen;
    std::string CompareId;
    int CompareCounter = 0;
    mt::CompareType CompareType = CompareType::None;

    void Declare(Fields& fields);
};

struct DailyRewardConfig {
    int Day = 0;
    /// The calendar shows the first.
    ItemCounts Reward;

    void Declare(Fields& fields);
};

/// A delivery contract of the trader island.
struct TradeConfig {
    /// Also the drop that lists the goods to deliver.
    std::string TradeId;
    int MinLevel = 0;
    int MaxLevel = 0;
    /// A drop.
    std::string RewardID;
    /// Localization key of what the trader says.
    std::string Description;

    void Declare(Fields& fields);
};

/// A timing of the local notifications.
struct PushConfig {
    std::string Id;
    int64_t Offset = 0;

    void Declare(Fields& fields);
};

} // namespace mt
