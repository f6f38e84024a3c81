/*
 * Holds the inbox as a list of shared entries, each stamped with its arrival time and given a
 * lifetime. Money and black marks never become entries but go straight to their own modules.
 * Adding by id, removing and expiring end in OnMailStorageUpdate; adding a ready-made MailObject
 * does not.
 */
#include "rules/economy/MailStorageModule.h"

#include "rules/Lookup.h"
#include "rules/Ports.h"
#include "rules/Timers.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/ExperienceModule.h"

namespace mt {
namespace {

MailObject MakeEntry(std::string_view itemId, int count, int64_t lifeTime, bool isLootbox) {
    return {.ItemId = std::string(itemId),
            .Count = count,
            .lifeTime = lifeTime,
            .IsFromShop = lifeTime == MailStorageModule::Forever,
            .IsLootBox = isLootbox};
}

} // namespace

void MailStorageModule::MakeDefaultStateProtected() {
    AddItem("res_wood", 10, "startState", false, ThirtyDays);
    AddItem("res_grass", 4, "startState", false, ThirtyDays);
}

int MailStorageModule::GetItemCountByID(std::string_view itemId) const {
    int count = 0;
    for (const SharedMail& entry : State.MailObjects)
        if (entry->ItemId == itemId) count += entry->Count;
    return count;
}

int64_t MailStorageModule::GetTimeLeft(const MailObject& entry) {
    return entry.IsFromShop ? Forever : SecondsLeft(entry.StartTime, entry.lifeTime);
}

void MailStorageModule::AddItem(MailObject entry) {
    // Overwrites a StartTime the caller may have set, so the lifetime runs from arrival.
    entry.StartTime = SharedTime::GetTimestamp();
    State.MailObjects.push_back(std::make_shared<MailObject>(std::move(entry)));
}

void MailStorageModule::AddItem(std::string_view itemId, int count, std::string_view source, bool isFromLootbox,
                                int64_t lifeTime) {
    // For currencies the source and lifetime play no part.
    if (itemId == MoneyModule::ItemId) {
        Get<MoneyModule>().AddMoney(count);
    } else if (itemId == BlackMarkModule::ItemId) {
        Get<BlackMarkModule>().AddMark(count);
    } else {
        const MailObject entry = MakeEntry(itemId, count, lifeTime, false);
        AddItem(entry);
        OnMailStorageUpdate();
        if (!isFromLootbox)
            Ports::Analytics->MailObjectAdded(entry.ItemId, count, source, Get<ExperienceModule>().GetLvl());
    }
}

void MailStorageModule::AddLootbox(std::string_view itemId, int count, std::string_view /*source*/, bool isLootbox,
                                   int64_t lifeTime) {
    const auto boxes = std::ranges::find_if(
        State.MailObjects, [&](const SharedMail& entry) { return entry->IsLootBox && entry->ItemId == itemId; });
    if (boxes != State.MailObjects.end())
        (*boxes)->Count += count;
    else
        AddItem(MakeEntry(itemId, count, lifeTime, isLootbox));
    OnMailStorageUpdate();
}

void MailStorageModule::RemoveItem(const SharedMail& entry) {
    RemoveObject(entry);
    OnMailStorageUpdate();
}

void MailStorageModule::RemoveItem(std::string_view itemId, int count) {
    // The result is unused; the call insists that the item is in the inbox at all.
    RequireBy(State.MailObjects, &MailObject::ItemId, itemId);
    // Over a copy, which also keeps alive an entry that `itemId` may point into.
    for (const SharedMail& entry : std::vector(State.MailObjects)) {
        if (count <= 0 || entry->ItemId != itemId) continue;
        if (entry->Count > count) {
            // Setting `count` to 0 makes the remaining passes skip. Taking 4 from entries of 3 and
            // 5 removes the first and leaves 4 in the second; asking for more than there is
            // empties them all.
            entry->Count -= std::exchange(count, 0);
        } else {
            count -= entry->Count;
            RemoveObject(entry);
        }
    }
    OnMailStorageUpdate();
}

void MailStorageModule::CheckAllItems() {
    // By index, because a listener may come back in here.
    for (size_t i = 0; i < State.MailObjects.size();) {
        // After a removal the index stays, since the next entry has moved into its place.
        if (GetTimeLeft(*State.MailObjects[i]) == 0)
            RemoveItem(State.MailObjects[i]);
        else
            ++i;
    }
}

} // namespace mt
