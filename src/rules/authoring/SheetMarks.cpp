/*
 * Keeps the export rules of the design spreadsheet as plain data: which page holds which record
 * type, and what a few fields need beyond the conversion of their cells. Lookups by type and the
 * exporter's default list of types read one shared table, so a new entry there reaches both. Marks
 * are worked out per record type and field name, and a range found there is meant to be handed to
 * the clamping function together with the cell's text.
 */
#include "rules/authoring/SheetMarks.h"

#include "rules/Lookup.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/GameItem.h"
#include "rules/design/QuestRecords.h"
#include "rules/design/ShopRecords.h"
#include "rules/design/WorldRecords.h"

namespace mt {

// Built on the first call and shared from then on. The names are views of string literals, so they
// stay valid for the whole run.
const std::vector<GooglePageRef>& GetTypesWithPageRefAttribute() {
    static const std::vector<GooglePageRef> pages{
        {typeid(AggroMobs), "AGGROMOB"},
        {typeid(ArmorDef), "ARMOR"},
        {typeid(BagDef), "Bags"},
        {typeid(BlackMarkDef), "BlackMarks"},
        {typeid(BlockDiceDef), "BaseResDrop"},
        {typeid(BuildItem), "BUILDITEMS"},
        {typeid(CoinsDef), "Coins"},
        {typeid(ConditionConfig), "ISLANDGENERATOR"},
        {typeid(Consumables), "CONSUMABLES"},
        {typeid(CraftRecipe), "CRAFT"},
        {typeid(DailyRewardConfig), "DAILYBONUS"},
        {typeid(ExperienceDef), "XP"},
        {typeid(FabriqueReciepes), "RECIPES"},
        {typeid(FurnituresItems), "FURNITURES"},
        {typeid(Island), "ISLAND"},
        {typeid(IslandChests), "ISLANDCHESTS"},
        {typeid(IslandPrefabs), "ISLANDPREFABS"},
        {typeid(LootBoxItem), "LOOTBOX"},
        {typeid(LootboxConfig), "SHOPLOOTBOX"},
        {typeid(MobsDef), "MOBS"},
        {typeid(PreBuilds), "PREBUILDS"},
        {typeid(PushConfig), "PUSH"},
        {typeid(QuestConditionsConfig), "QUESTCONDITIONS"},
        {typeid(QuestConfig), "QUESTS"},
        {typeid(QuestItemDef), "QuestItems"},
        {typeid(QuestRequiresConfig), "QUESTREQUIRES"},
        {typeid(RandomIslandConfig), "RANDOMISLAND"},
        {typeid(ResourceGameItem), "RESOURCES"},
        {typeid(RootDiceDef), "BaseContainerDrop"},
        {typeid(Route), "ROUTES"},
        {typeid(ShopResource), "SHOPRESOURCES"},
        {typeid(SpecialOfferConditionConfig), "SPECIALOFFERCOND"},
        {typeid(SpecialOfferConfig), "SPECIALOFFER"},
        {typeid(TierDiceDef), "BaseTierDrop"},
        {typeid(ToolsGameItem), "TOOLS"},
        {typeid(TradeConfig), "TRADER"},
    };
    return pages;
}

std::string_view PageOf(std::type_index record) {
    const GooglePageRef* page = FindBy(GetTypesWithPageRefAttribute(), &GooglePageRef::type, record);
    return page ? page->Name : std::string_view();
}

// A field that matches no case keeps the empty marks: no range, no default, no new object.
FieldMarks MarksOf(std::type_index record, std::string_view field) {
    FieldMarks marks;
    // Both multipliers are kept within 0 to 1, and an empty cell counts as 1, the upper bound.
    if (record == typeid(BlockDiceDef) && (field == "DurabilityMinMult" || field == "DurabilityMaxMult")) {
        marks.Range = FieldMarks::Bounds{0, 1};
        marks.DefaultIfEmpty = Json(1);
    }
    if (record == typeid(IslandChests) && (field == "DropToMailStorage" || field == "IsSingleUse"))
        marks.DefaultIfEmpty = Json(false);
    marks.NewIfEmpty = record == typeid(QuestConfig) && field == "QuestRewardItem";
    return marks;
}

float RangeIfNumeric(std::string_view value, const SheetField& field, FieldMarks::Bounds range) {
    if (field.kind != SheetField::Kind::Real)
        throw Error("Range attribute not implemented for this type code : {}", NameOf(field.kind));
    // The converter writes into an object under the field's name, so a throwaway one receives the
    // value.
    Json holder = Json::Object();
    DefaultTypeConverter()->Convert(value, field, holder);
    return std::clamp(Parse<float>(holder[field.name]), range.Min, range.Max);
}

Json DefCollection::ToJson() const {
    Json records = Json::Array();
    records.Items() = Data;
    return Json::Object({{"TypeName", TypeName}, {"Data", records}});
}

std::vector<std::type_index> IExporter::GetTypesWithPageRefAttribute() const {
    std::vector<std::type_index> types;
    // The `mt::` is needed: inside the class the bare name means this method, which would call
    // itself.
    for (const GooglePageRef& page : mt::GetTypesWithPageRefAttribute()) types.push_back(page.type);
    return types;
}

} // namespace mt
