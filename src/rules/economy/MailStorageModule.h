#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

struct MailStorageUpdatedEvent {};

struct MailObject {
    static constexpr bool NeverNull = true;

    std::string ItemId;
    int32_t Count = 0;
    int64_t StartTime = 0;
    /// In seconds.
    int64_t lifeTime = 0;
    /// Never expires.
    bool IsFromShop = false;
    /// Further boxes of its kind join this entry.
    bool IsLootBox = false;

    bool operator==(const MailObject&) const = default;

    auto Serialized() { return std::tie(ItemId, Count, StartTime, lifeTime, IsFromShop, IsLootBox); }
};

/// Views keep entries, and may still read one that was removed.
using SharedMail = std::shared_ptr<MailObject>;

struct MailStorageObject {
    std::vector<SharedMail> MailObjects;

    auto Serialized() { return std::tie(MailObjects); }
};

/// The inbox: all that was bought, won or granted and has not been taken into the inventory yet.
class MailStorageModule : public ModuleBase<MailStorageObject> {
public:
    /// Lifetimes.
    static constexpr int64_t ThirtyDays = 2'592'000;
    static constexpr int64_t Forever = -1;

    using ModuleBase::ModuleBase;

    /// The list itself, expired entries included until `CheckAllItems`.
    const std::vector<SharedMail>& GetAllItems() const { return State.MailObjects; }
    int GetItemCountByID(std::string_view itemId) const;
    /// In seconds, or `Forever`.
    static int64_t GetTimeLeft(const MailObject& entry);

    /// Coins and black marks are credited at once instead. The source is for the analytics.
    void AddItem(std::string_view itemId, int count, std::string_view source, bool isFromLootbox, int64_t lifeTime);
    void AddLootbox(std::string_view itemId, int count, std::string_view source, bool isLootbox, int64_t lifeTime);
    void RemoveItem(const SharedMail& entry);
    /// From the oldest entries first. Throws when there is none of that item.
    void RemoveItem(std::string_view itemId, int count);
    /// Removes what has expired.
    void CheckAllItems();

    // These two push no event.

    /// Its lifetime starts now.
    void AddItem(MailObject entry);
    void RemoveObject(const SharedMail& entry) { std::erase(State.MailObjects, entry); }

private:
    void MakeDefaultStateProtected() override;
    void OnMailStorageUpdate() { PushEvent(MailStorageUpdatedEvent()); }
};

} // namespace mt
