/*
 * Mails the possible drops of one fixed offer record to the inbox with no expiry, and records this
 * in the saved flag.
 */
#include "rules/economy/ProVersionModule.h"

#include "rules/Lookup.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/items/DropModule.h"

namespace mt {

bool ProVersionModule::GetStartGift() {
    if (State.StartGiftSended) return false;
    const auto& offers = Definitions::GetAll<SpecialOfferConfig>();
    for (const std::string& drop : RequireBy(offers, &SpecialOfferConfig::Id, "SpecialOfferStarterPack").DropId)
        for (const auto& [item, count] : Get<DropModule>().GetAllPossibleDrop(drop))
            Get<MailStorageModule>().AddItem(item, count, "ProVersionGift", false, MailStorageModule::Forever);
    // Set last, so a missing offer record, which throws in the lookup above, leaves the gift open
    // for a later call.
    State.StartGiftSended = true;
    return true;
}

} // namespace mt
