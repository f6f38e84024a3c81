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
    Json written;
    if (!fields.Optional(name, written)) return;
    if (!written.IsNumber()) return Read(written, value);

    const int number = Parse<int>(written);
    fields.Check(std::ranges::count(MembersOf<E>(), number, &EnumMember::value) > 0, name, "no member has this number");
    value = static_cast<E>(number);
}

} // namespace

void Localizable::Declare(Fields& fields) { fields.Required("Id", Id); }

void GameItem::Declare(Fields& fields) {
    Localizable::Declare(fields);
    NameOrNumber(fields, "Rarity", Rarity);
    fields.Optional("StackSize", StackSize);
}

void ToolsGameItem::Declare(Fields& fields) {
    GameItem::Declare(fields);
    fields.Optional("PrefabName", PrefabName);
    fields.Optional("Damage", Damage);
    fields.Optional("CritMultiplier", CritMultiplier);
    fields.Optional("Ats", Ats);
    fields.Optional("Durability", Durability);
    fields.Optional("Tier", Tier);
    NameOrNumber(fields, "ToolType", ToolType);
    fields.Optional("Range", Range);
    NameOrNumber(fields, "CrosshairType", CrosshairType);
}

void ArmorDef::Declare(Fields& fields) {
    GameItem::Declare(fields);
    NameOrNumber(fields, "Type", Type);
    fields.Optional("Armor", Armor);
    fields.Optional("Durability", Durability);
    fields.Optional("MoveSpeed", MoveSpeed);
}

void BagDef::Declare(Fields& fields) {
    GameItem::Declare(fields);
    fields.Optional("Capacity", Capacity);
}

void Consumables::Declare(Fields& fields) {
    GameItem::Declare(fields);
    fields.Optional("Hunger", Hunger);
    fields.Optional("Thirst", Thirst);
    fields.Optional("Health", Health);
}

void ResourceGameItem::Declare(Fields& fields) {
    GameItem::Declare(fields);
    fields.Optional("BaseFuelTime", BaseFuelTime);
}

void FurnituresItems::Declare(Fields& fields) {
    GameItem::Declare(fields);
    NameOrNumber(fields, "Type", Type);
    fields.Optional("Floor", Floor);
    fields.Optional("Slots", Slots);
    fields.Optional("BurningSpeed", BurningSpeed);
}

void BuildItem::Declare(Fields& fields) {
    Localizable::Declare(fields);
    NameOrNumber(fields, "BuildType", BuildType);
    fields.Optional("Level", Level);
    fields.Optional("Resources", Resources);
}

void CraftRecipe::Declare(Fields& fields) {
    fields.Required("ProductId", ProductId);
    fields.Optional("Count", Count);
    fields.Optional("Requirements", Requirements);
    fields.Optional("CraftTimeInSeconds", CraftTimeInSeconds);
    fields.Optional("OpenCost", OpenCost);
    fields.Optional("RequiredLevel", RequiredLevel);
    fields.Optional("Limit", Limit);
    fields.Optional("IsOpened", IsOpened);
}

void FabriqueReciepes::Declare(Fields& fields) {
    fields.Optional("RecipeId", RecipeId);
    fields.Optional("ProductId", ProductId);
    fields.Optional("FactoryID", FactoryID);
    fields.Optional("Count", Count);
    fields.Optional("Requirements", Requirements);
    fields.Optional("CraftTimeInSeconds", CraftTimeInSeconds);
}

void PreBuilds::Declare(Fields& fields) {
    Localizable::Declare(fields);
    fields.Optional("DropID", DropID);
    fields.Optional("ProductID", ProductID);
    fields.Optional("Icon", Icon);
}

void RootDiceDef::Declare(Fields& fields) {
    fields.Optional("DropId", DropId);
    std::vector<std::optional<std::string>> slots;
    fields.Optional("Slots", slots);
    for (const auto& slot : slots) Slots.push_back(slot.value_or(""));
    fields.Optional("Weight", Weight);
}

void TierDiceDef::Declare(Fields& fields) {
    fields.Optional("TierId", TierId);
    fields.Optional("BlockId", BlockId);
    fields.Optional("Weight", Weight);
}

void BlockDiceDef::Declare(Fields& fields) {
    fields.Optional("BlockId", BlockId);
    fields.Optional("Id", Id);
    fields.Optional("Count", Count);
    fields.Optional("Weight", Weight);
    fields.Optional("DurabilityMinMult", DurabilityMinMult);
    fields.Optional("DurabilityMaxMult", DurabilityMaxMult);
}

void ShopResource::Declare(Fields& fields) {
    fields.Optional("id", id);
    fields.Optional("ImageName", ImageName);
    fields.Optional("InappID", InappID);
    fields.Optional("DropId", DropId);
    fields.Optional("SpecialOffer", SpecialOffer);
    fields.Optional("LiveTime", LiveTime);
    fields.Optional("DropAll", DropAll);
    fields.Optional("ShopType", ShopType);
    fields.Optional("Ads", Ads);
    fields.Optional("ShopOrder", ShopOrder);
    fields.Optional("IsPack", IsPack);
    fields.Optional("IsSpecialOffer", IsSpecialOffer);
    fields.Optional("Enabled", Enabled);
    fields.Optional("PossibleBuyCounter", PossibleBuyCounter);
    fields.Optional("RefreshTimer", RefreshTimer);
    fields.Optional("IsLootbox", IsLootbox);
}

void LootboxConfig::Declare(Fields& fields) {
    fields.Optional("Id", Id);
    fields.Optional("Counter", Counter);
    fields.Optional("InappID", InappID);
    fields.Optional("IconName", IconName);
    fields.Optional("RerollCount", RerollCount);
    fields.Optional("RerollCosts", RerollCosts);
    fields.Optional("ResID", ResID);
}

void SpecialOfferConfig::Declare(Fields& fields) {
    fields.Optional("Id", Id);
    fields.Optional("IllustrationName", IllustrationName);
    fields.Optional("IconName", IconName);
    fields.Optional("Discount", Discount);
    fields.Optional("InappID", InappID);
    fields.Optional("DropId", DropId);
    fields.Optional("ShowItems", ShowItems);
    fields.Optional("PossibleBuyCounter", PossibleBuyCounter);
    fields.Optional("InShop", InShop);
    fields.Optional("Enabled", Enabled);
    fields.Optional("Timer", Timer);
    fields.Optional("CooldownTimer", CooldownTimer);
    fields.Optional("DelayTimer", DelayTimer);
}

void SpecialOfferConditionConfig::Declare(Fields& fields) {
    fields.Optional("OfferId", OfferId);
    fields.Optional("ConditionType", ConditionType);
    fields.Optional("CompareId", CompareId);
    fields.Optional("CompareCounter", CompareCounter);
    fields.Optional("CompareType", CompareType);
}

void DailyRewardConfig::Declare(Fields& fields) {
    fields.Optional("Day", Day);
    fields.Optional("Reward", Reward);
}

void TradeConfig::Declare(Fields& fields) {
    fields.Optional("TradeId", TradeId);
    fields.Optional("MinLevel", MinLevel);
    fields.Optional("MaxLevel", MaxLevel);
    fields.Optional("RewardID", RewardID);
    fields.Optional("Description", Description);
}

void PushConfig::Declare(Fields& fields) {
    fields.Optional("Id", Id);
    fields.Optional("Offset", Offset);
}

void ExperienceDef::Declare(Fields& fields) {
    fields.Optional("Lvl", Lvl);
    fields.Optional("XpAbs", XpAbs);
}

void QuestConfig::Declare(Fields& fields) {
    Localizable::Declare(fields);
    fields.Optional("FromStart", FromStart);
    fields.Optional("QuestIconName", QuestIconName);
    fields.Optional("QuestRewardItem", QuestRewardItem);
    fields.Optional("QuestRewardExp", QuestRewardExp);
    fields.Optional("QuestRewardMoney", QuestRewardMoney);
    fields.Optional("AutoReward", AutoReward);
    fields.Optional("QuestDialogueStart", QuestDialogueStart);
    fields.Optional("QuestDialogueEnd", QuestDialogueEnd);
}

void QuestConditionsConfig::Declare(Fields& fields) {
    fields.Optional("QuestId", QuestId);
    fields.Optional("ActionString", ActionString);
    fields.Optional("ActionType", ActionType);
    fields.Optional("ItemIds", ItemIds);
    fields.Optional("IconId", IconId);
    fields.Optional("Counter", Counter);
    fields.Optional("ConditionInfo", ConditionInfo);
    fields.Optional("ConditionHelpInfo", ConditionHelpInfo);
}

void QuestRequiresConfig::Declare(Fields& fields) {
    fields.Optional("QuestId", QuestId);
    fields.Optional("QuestRequiresType", QuestRequiresType);
    fields.Optional("CompareType", CompareType);
    fields.Optional("Requirement", Requirement);
}

void Island::Declare(Fields& fields) {
    Localizable::Declare(fields);
    fields.Optional("Resources", Resources);
    fields.Optional("Requirements", Requirements);
    fields.Optional("Difficult", Difficult);
    fields.Optional("SceneName", SceneName);
    fields.Optional("Region", Region);
    fields.Optional("Enabled", Enabled);
    fields.Optional("IslandImage", IslandImage);
    NameOrNumber(fields, "IslandType", IslandType);
}

void Route::Declare(Fields& fields) {
    fields.Optional("From", From);
    fields.Optional("To", To);
    fields.Optional("Distance", Distance);
    fields.Optional("EnergyNeeded", EnergyNeeded);
}

void RandomIslandConfig::Declare(Fields& fields) {
    fields.Optional("IslandName", IslandName);
    fields.Optional("LifeTime", LifeTime);
    fields.Optional("CanReachInTime", CanReachInTime);
}

void ConditionConfig::Declare(Fields& fields) {
    fields.Optional("ConditionID", ConditionID);
    fields.Optional("ConditionType", ConditionType);
    fields.Optional("TemporaryType", TemporaryType);
    fields.Optional("CompareType", CompareType);
    fields.Optional("ItemId", ItemId);
    fields.Optional("Counter", Counter);
    fields.Optional("IslandPool", IslandPool);
    fields.Optional("ConditionCooldown", ConditionCooldown);
}

void IslandChests::Declare(Fields& fields) {
    fields.Required("Id", Id);
    fields.Optional("DropTableID", DropTableID);
    fields.Optional("PrefabName", PrefabName);
    fields.Optional("InteractionTime", InteractionTime);
    NameOrNumber(fields, "VFX", VFX);
    fields.Optional("Slots", Slots);
    fields.Optional("DropToMailStorage", DropToMailStorage);
    fields.Optional("IsSingleUse", IsSingleUse);
}

void IslandPrefabs::Declare(Fields& fields) {
    fields.Required("Id", Id);
    fields.Optional("DropId", DropId);
    fields.Optional("PrefabName", PrefabName);
    fields.Optional("ChopCount", ChopCount);
    fields.Optional("ExpForChop", ExpForChop);
    fields.Optional("DurabilityCost", DurabilityCost);
}

void MobsDef::Declare(Fields& fields) {
    Localizable::Declare(fields);
    fields.Optional("HP", HP);
    fields.Optional("DMG", DMG);
    fields.Optional("AttackSpd", AttackSpd);
    fields.Optional("MoveSpeedKoeff", MoveSpeedKoeff);
    fields.Optional("WalkSpeedKoeff", WalkSpeedKoeff);
    fields.Optional("exp", exp);
    fields.Optional("DropId", DropId);
    fields.Optional("PrefabName", PrefabName);
    fields.Optional("Slots", Slots);
}

void AggroMobs::Declare(Fields& fields) {
    fields.Optional("IslandName", IslandName);
    fields.Optional("EnemyName", EnemyName);
    fields.Optional("SpawnTime", SpawnTime);
    fields.Optional("SpawnAfterFirst", SpawnAfterFirst);
}

void SharedVector3::Declare(Fields& fields) {
    fields.Optional("X", X);
    fields.Optional("Y", Y);
    fields.Optional("Z", Z);
}

void IslandObjectConfig::Declare(Fields& fields) {
    fields.Optional("ObjectID", ObjectID);
    fields.Optional("SpawnPosition", SpawnPosition);
    fields.Optional("SpawnRotation", SpawnRotation);
    fields.Optional("ConfigID", ConfigID);
    fields.Optional("DropID", DropID);
    fields.Optional("IsActive", IsActive);
    fields.Optional("IsRenewable", IsRenewable);
    fields.Optional("TimeToRenew", TimeToRenew);
}

void IslandMap::Declare(Fields& fields) {
    fields.Optional("Hash", Hash);
    fields.Optional("Objects", Objects);
}

} // namespace mt
