/*
 * Tells a Fields object which members each design record has, under which key, and whether the
 * data must give them. A record built on Localizable or GameItem runs the base's Declare first on
 * the same object, then adds its own members, so one Fields object collects the whole chain. Few
 * members are required: the id of the records that have to be found by it, and the product of a
 * CraftRecipe. Enumerations that may be written as numbers pass through NameOrNumber; the others
 * go straight to Fields.
 */
#include "engine/base/Fields.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/GameItem.h"
#include "rules/design/IslandMap.h"
#include "rules/design/QuestRecords.h"
#include "rules/design/ShopRecords.h"
#include "rules/design/WorldRecords.h"

// The format of the design data: the members of every record. One that is left out keeps its default.

namespace mt {
namespace {

/// For the enumerations that may be written as a member's name or as its number.
template <Enumeration E>
void NameOrNumber(Fields& fields, std::string_view name, E& value) {
    // Held as raw Json first, because the form of the value decides how it is read. When the key
    // is absent the function leaves here and `value` stays as the record initialized it.
    Json written;
    if (!fields.Optional(name, written)) return;
    // Anything but a number, such as a member's name, is left to the ordinary Read for the
    // enumeration.
    if (!written.IsNumber()) return Read(written, value);

    const int number = Parse<int>(written);
    // A static_cast turns any int into an E without complaint, so the number is compared with the
    // enumeration's members first. For VisualEffects, 2 is found and becomes Rare, while 4 matches
    // no member, since the last one, Mythical, is 3.
    fields.Check(std::ranges::count(MembersOf<E>(), number, &EnumMember::value) > 0, name, "no member has this number");
    value = static_cast<E>(number);
}

} // namespace

// Records that call this inherit the requirement, so an item, a building, a quest, an island or a
// creature can't be written without an Id.
void Localizable::Declare(Fields& fields) { fields.Required(MT_FIELD(Id)); }

void GameItem::Declare(Fields& fields) {
    // C++ does not chain these calls by itself. Without this line Id would no longer be required
    // or read, and the same goes for the base call at the top of each derived record.
    Localizable::Declare(fields);
    // The key is a literal here, apart from the member, so the two have to be kept in step by
    // hand. The accepted numbers follow from the type of the member passed, from which E is
    // deduced.
    NameOrNumber(fields, "Rarity", Rarity);
    fields.Optional(MT_FIELD(StackSize));
}

void ToolsGameItem::Declare(Fields& fields) {
    // Brings in GameItem's members and, through it, Localizable's, so a tool has Id, Rarity and
    // StackSize besides what follows.
    GameItem::Declare(fields);
    fields.Optional(MT_FIELD(PrefabName));
    fields.Optional(MT_FIELD(Damage));
    fields.Optional(MT_FIELD(CritMultiplier));
    fields.Optional(MT_FIELD(Ats));
    fields.Optional(MT_FIELD(Durability));
    fields.Optional(MT_FIELD(Tier));
    NameOrNumber(fields, "ToolType", ToolType);
    fields.Optional(MT_FIELD(Range));
    NameOrNumber(fields, "CrosshairType", CrosshairType);
}

void ArmorDef::Declare(Fields& fields) {
    GameItem::Declare(fields);
    // The same key as in FurnituresItems, but checked against the enumeration of this record's own
    // member.
    NameOrNumber(fields, "Type", Type);
    fields.Optional(MT_FIELD(Armor));
    fields.Optional(MT_FIELD(Durability));
    fields.Optional(MT_FIELD(MoveSpeed));
}

void BagDef::Declare(Fields& fields) {
    GameItem::Declare(fields);
    fields.Optional(MT_FIELD(Capacity));
}

void Consumables::Declare(Fields& fields) {
    GameItem::Declare(fields);
    fields.Optional(MT_FIELD(Hunger));
    fields.Optional(MT_FIELD(Thirst));
    fields.Optional(MT_FIELD(Health));
}

void ResourceGameItem::Declare(Fields& fields) {
    GameItem::Declare(fields);
    fields.Optional(MT_FIELD(BaseFuelTime));
}

void FurnituresItems::Declare(Fields& fields) {
    GameItem::Declare(fields);
    NameOrNumber(fields, "Type", Type);
    fields.Optional(MT_FIELD(Floor));
    fields.Optional(MT_FIELD(Slots));
    fields.Optional(MT_FIELD(BurningSpeed));
}

// Built on Localizable directly and not on GameItem, so Rarity and StackSize are not part of a
// building's format.
void BuildItem::Declare(Fields& fields) {
    Localizable::Declare(fields);
    NameOrNumber(fields, "BuildType", BuildType);
    fields.Optional(MT_FIELD(Level));
    fields.Optional(MT_FIELD(Resources));
}

void CraftRecipe::Declare(Fields& fields) {
    // A recipe is identified by what it makes: this record has no Id, and the product is the one
    // member that can't be left out.
    fields.Required(MT_FIELD(ProductId));
    fields.Optional(MT_FIELD(Count));
    fields.Optional(MT_FIELD(Requirements));
    fields.Optional(MT_FIELD(CraftTimeInSeconds));
    fields.Optional(MT_FIELD(OpenCost));
    fields.Optional(MT_FIELD(RequiredLevel));
    fields.Optional(MT_FIELD(Limit));
    fields.Optional(MT_FIELD(IsOpened));
}

// Unlike in CraftRecipe, nothing is required here, not even ProductId, so a row that leaves out an
// id still loads with the default.
void FabriqueReciepes::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(RecipeId));
    fields.Optional(MT_FIELD(ProductId));
    fields.Optional(MT_FIELD(FactoryID));
    fields.Optional(MT_FIELD(Count));
    fields.Optional(MT_FIELD(Requirements));
    fields.Optional(MT_FIELD(CraftTimeInSeconds));
}

void PreBuilds::Declare(Fields& fields) {
    Localizable::Declare(fields);
    fields.Optional(MT_FIELD(DropID));
    fields.Optional(MT_FIELD(ProductID));
    fields.Optional(MT_FIELD(Icon));
}

void RootDiceDef::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(DropId));
    // Read through a temporary list, because an entry may hold no value and Slots takes plain
    // strings.
    std::vector<std::optional<std::string>> slots;
    fields.Optional("Slots", slots);
    // An entry without a value becomes an empty string instead of being dropped, so the others
    // keep their positions: "a", nothing, "b" gives three slots with the middle one empty. The
    // loop appends, so it relies on Slots being empty beforehand; declaring the same object twice
    // would double the list.
    for (const auto& slot : slots) Slots.push_back(slot.value_or(""));
    fields.Optional(MT_FIELD(Weight));
}

void TierDiceDef::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(TierId));
    fields.Optional(MT_FIELD(BlockId));
    fields.Optional(MT_FIELD(Weight));
}

void BlockDiceDef::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(BlockId));
    fields.Optional(MT_FIELD(Id));
    fields.Optional(MT_FIELD(Count));
    fields.Optional(MT_FIELD(Weight));
    fields.Optional(MT_FIELD(DurabilityMinMult));
    fields.Optional(MT_FIELD(DurabilityMaxMult));
}

// Two defaults matter when a card leaves members out: Enabled is false, and PossibleBuyCounter is
// 0, not the -1 that means no limit. SpecialOffer and ShopType are enumerations, but they bypass
// NameOrNumber and its check of numbers.
void ShopResource::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(id));
    fields.Optional(MT_FIELD(ImageName));
    fields.Optional(MT_FIELD(InappID));
    fields.Optional(MT_FIELD(DropId));
    fields.Optional(MT_FIELD(SpecialOffer));
    fields.Optional(MT_FIELD(LiveTime));
    fields.Optional(MT_FIELD(DropAll));
    fields.Optional(MT_FIELD(ShopType));
    fields.Optional(MT_FIELD(Ads));
    fields.Optional(MT_FIELD(ShopOrder));
    fields.Optional(MT_FIELD(IsPack));
    fields.Optional(MT_FIELD(IsSpecialOffer));
    fields.Optional(MT_FIELD(Enabled));
    fields.Optional(MT_FIELD(PossibleBuyCounter));
    fields.Optional(MT_FIELD(RefreshTimer));
    fields.Optional(MT_FIELD(IsLootbox));
}

void LootboxConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(Id));
    fields.Optional(MT_FIELD(Counter));
    fields.Optional(MT_FIELD(InappID));
    fields.Optional(MT_FIELD(IconName));
    fields.Optional(MT_FIELD(RerollCount));
    // May be shorter than RerollCount. With a count of 4 and the costs 10 and 20, the rerolls cost
    // 10, 20, 20 and 20.
    fields.Optional(MT_FIELD(RerollCosts));
    fields.Optional(MT_FIELD(ResID));
}

void SpecialOfferConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(Id));
    fields.Optional(MT_FIELD(IllustrationName));
    fields.Optional(MT_FIELD(IconName));
    fields.Optional(MT_FIELD(Discount));
    fields.Optional(MT_FIELD(InappID));
    fields.Optional(MT_FIELD(DropId));
    fields.Optional(MT_FIELD(ShowItems));
    fields.Optional(MT_FIELD(PossibleBuyCounter));
    fields.Optional(MT_FIELD(InShop));
    fields.Optional(MT_FIELD(Enabled));
    // The three times follow one another as delay, showing and cooldown. With DelayTimer 60, Timer
    // 3600 and CooldownTimer 86400, an offer started at second 0 is shown from 60 to 3660 and may
    // start again at 90060.
    fields.Optional(MT_FIELD(Timer));
    fields.Optional(MT_FIELD(CooldownTimer));
    fields.Optional(MT_FIELD(DelayTimer));
}

// An offer with several conditions has one record for each, tied together by OfferId. A
// ConditionType left out is not neutral: it stays BlueprintOpen, which is a real condition.
void SpecialOfferConditionConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(OfferId));
    fields.Optional(MT_FIELD(ConditionType));
    fields.Optional(MT_FIELD(CompareId));
    fields.Optional(MT_FIELD(CompareCounter));
    fields.Optional(MT_FIELD(CompareType));
}

void DailyRewardConfig::Declare(Fields& fields) {
    // DailyRewardsModule looks a reward up by this number, and the days it lets the player claim
    // start at 1. A record that leaves Day out stays at 0 and is not reached by a claim.
    fields.Optional(MT_FIELD(Day));
    fields.Optional(MT_FIELD(Reward));
}

void TradeConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(TradeId));
    fields.Optional(MT_FIELD(MinLevel));
    fields.Optional(MT_FIELD(MaxLevel));
    fields.Optional(MT_FIELD(RewardID));
    fields.Optional(MT_FIELD(Description));
}

void PushConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(Id));
    fields.Optional(MT_FIELD(Offset));
}

void ExperienceDef::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(Lvl));
    fields.Optional(MT_FIELD(XpAbs));
}

void QuestConfig::Declare(Fields& fields) {
    Localizable::Declare(fields);
    fields.Optional(MT_FIELD(FromStart));
    fields.Optional(MT_FIELD(QuestIconName));
    fields.Optional(MT_FIELD(QuestRewardItem));
    fields.Optional(MT_FIELD(QuestRewardExp));
    fields.Optional(MT_FIELD(QuestRewardMoney));
    fields.Optional(MT_FIELD(AutoReward));
    fields.Optional(MT_FIELD(QuestDialogueStart));
    fields.Optional(MT_FIELD(QuestDialogueEnd));
}

void QuestConditionsConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(QuestId));
    fields.Optional(MT_FIELD(ActionString));
    fields.Optional(MT_FIELD(ActionType));
    fields.Optional(MT_FIELD(ItemIds));
    fields.Optional(MT_FIELD(IconId));
    fields.Optional(MT_FIELD(Counter));
    fields.Optional(MT_FIELD(ConditionInfo));
    fields.Optional(MT_FIELD(ConditionHelpInfo));
}

void QuestRequiresConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(QuestId));
    fields.Optional(MT_FIELD(QuestRequiresType));
    fields.Optional(MT_FIELD(CompareType));
    fields.Optional(MT_FIELD(Requirement));
}

// Enabled is false unless the data says otherwise, so a new island has to be switched on
// explicitly. IslandType may be written as 0 for RegularIsland or 1 for TraderIsland.
void Island::Declare(Fields& fields) {
    Localizable::Declare(fields);
    fields.Optional(MT_FIELD(Resources));
    fields.Optional(MT_FIELD(Requirements));
    fields.Optional(MT_FIELD(Difficult));
    fields.Optional(MT_FIELD(SceneName));
    fields.Optional(MT_FIELD(Region));
    fields.Optional(MT_FIELD(Enabled));
    fields.Optional(MT_FIELD(IslandImage));
    NameOrNumber(fields, "IslandType", IslandType);
}

// One record per pair of islands is enough, since Route::Joins accepts the ends in either order. A
// route from A to B thus also gives the Distance and EnergyNeeded from B to A.
void Route::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(From));
    fields.Optional(MT_FIELD(To));
    fields.Optional(MT_FIELD(Distance));
    fields.Optional(MT_FIELD(EnergyNeeded));
}

void RandomIslandConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(IslandName));
    fields.Optional(MT_FIELD(LifeTime));
    // Leaving this out means false, which shortens the island's stay to a part of the slow trip's
    // time.
    fields.Optional(MT_FIELD(CanReachInTime));
}

// Records with the same ConditionID are parts of one condition and must all hold, so adding a
// record makes the condition stricter. The order inside IslandPool matters too, because its first
// entry is the island that appears.
void ConditionConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(ConditionID));
    fields.Optional(MT_FIELD(ConditionType));
    fields.Optional(MT_FIELD(TemporaryType));
    fields.Optional(MT_FIELD(CompareType));
    fields.Optional(MT_FIELD(ItemId));
    fields.Optional(MT_FIELD(Counter));
    fields.Optional(MT_FIELD(IslandPool));
    fields.Optional(MT_FIELD(ConditionCooldown));
}

void IslandChests::Declare(Fields& fields) {
    // Declared here because a chest derives from IIslandSpawnable and not from Localizable, so no
    // base call brings Id in. IslandPrefabs does the same.
    fields.Required(MT_FIELD(Id));
    fields.Optional(MT_FIELD(DropTableID));
    fields.Optional(MT_FIELD(PrefabName));
    fields.Optional(MT_FIELD(InteractionTime));
    NameOrNumber(fields, "VFX", VFX);
    fields.Optional(MT_FIELD(Slots));
    fields.Optional(MT_FIELD(DropToMailStorage));
    fields.Optional(MT_FIELD(IsSingleUse));
}

void IslandPrefabs::Declare(Fields& fields) {
    fields.Required(MT_FIELD(Id));
    fields.Optional(MT_FIELD(DropId));
    fields.Optional(MT_FIELD(PrefabName));
    fields.Optional(MT_FIELD(ChopCount));
    fields.Optional(MT_FIELD(ExpForChop));
    fields.Optional(MT_FIELD(DurabilityCost));
}

// A creature gets its required Id from Localizable. Leaving out DMG keeps 0, which makes it show
// as neutral. AttackSpd is a duration, so a larger value means slower attacks: 2 is one attack
// every two seconds.
void MobsDef::Declare(Fields& fields) {
    Localizable::Declare(fields);
    fields.Optional(MT_FIELD(HP));
    fields.Optional(MT_FIELD(DMG));
    fields.Optional(MT_FIELD(AttackSpd));
    fields.Optional(MT_FIELD(MoveSpeedKoeff));
    fields.Optional(MT_FIELD(WalkSpeedKoeff));
    fields.Optional(MT_FIELD(exp));
    fields.Optional(MT_FIELD(DropId));
    fields.Optional(MT_FIELD(PrefabName));
    fields.Optional(MT_FIELD(Slots));
}

void AggroMobs::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(IslandName));
    fields.Optional(MT_FIELD(EnemyName));
    fields.Optional(MT_FIELD(SpawnTime));
    fields.Optional(MT_FIELD(SpawnAfterFirst));
}

// Each axis is optional by itself, so a rotation written with only Y as 90 reads as (0, 90, 0).
void SharedVector3::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(X));
    fields.Optional(MT_FIELD(Y));
    fields.Optional(MT_FIELD(Z));
}

void IslandObjectConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(ObjectID));
    fields.Optional(MT_FIELD(SpawnPosition));
    fields.Optional(MT_FIELD(SpawnRotation));
    fields.Optional(MT_FIELD(ConfigID));
    fields.Optional(MT_FIELD(DropID));
    fields.Optional(MT_FIELD(IsActive));
    fields.Optional(MT_FIELD(IsRenewable));
    fields.Optional(MT_FIELD(TimeToRenew));
}

void IslandMap::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(Hash));
    fields.Optional(MT_FIELD(Objects));
}

} // namespace mt
