/*
 * Builds catalogues of design records from JSON and answers lookups in them. `CalcMaps` goes
 * through a file twice, first to count the records of each type, then to read them into vectors
 * whose addresses the indexes keep. Lookups go through `Current`, which loads the first catalogue
 * on demand. `UpdateCalcMaps` appends another one, which is current from then on, while pointers
 * into the earlier ones stay good.
 */
#include "rules/design/Definitions.h"

#include <list>
#include <memory>
#include <typeindex>

#include "core/HashHelper.h"
#include "engine/base/Fields.h"
#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "rules/design/CraftRecords.h"
#include "rules/design/QuestRecords.h"
#include "rules/design/ShopRecords.h"
#include "rules/design/WorldRecords.h"

namespace mt::Definitions {
namespace {

/// The indexes point into `records`.
struct Catalogue {
    // Each value is a `std::vector<T>` under exactly `typeid(T)`. The pointer is made as a
    // `shared_ptr` of the real vector type, so it still destroys the vector correctly after the
    // type is erased.
    std::unordered_map<std::type_index, std::shared_ptr<void>> records;
    OrderedMap<std::string, const GameItem*> items;
    OrderedMap<std::string, const CraftRecipe*> recipes;
    OrderedMap<std::string, const IIslandSpawnable*> spawnables;
    OrderedMap<std::type_index, std::vector<const Localizable*>> localizables;
    // Hash back to id. The hash alone can't be reversed, so these are filled while the records are
    // read.
    std::unordered_map<int32_t, std::string> itemIds;
    std::unordered_map<int32_t, std::string> recipeIds;
};

// Two ids with one hash would make a saved number ambiguous, so a collision is reported as bad
// data, naming both ids.
void AddHash(std::unordered_map<int32_t, std::string>& ids, const std::string& id, const Json& source) {
    const auto [entry, added] = ids.emplace(HashHelper::ComputeHash(id), id);
    if (!added) source.Fail(fmt::format("\"{}\" has the same hash as \"{}\"", id, entry->second));
}

// Keeps the address of `record`, converted to the index's base type, so the record must already be
// in its final place. With a duplicate, `emplace` changes nothing and the load fails.
template <class Index, class T>
void AddUnique(Index& index, const std::string& id, const T& record, const Json& source) {
    if (!index.emplace(id, &record).second) source.Fail(fmt::format("\"{}\" is already defined", id));
}

/// `total` counts the type's records in the whole file, so that none of them ever moves.
template <class T>
void AddRecords(Catalogue& catalogue, const Json& data, size_t total) {
    std::shared_ptr<void>& list = catalogue.records[typeid(T)];
    if (!list) list = std::make_shared<std::vector<T>>();
    auto& records = *static_cast<std::vector<T>*>(list.get());
    // A type may have several entries in the file, and each call reserves their sum. With entries
    // of 3 and 5 records, the first call reserves 8 and the second finds the room already there,
    // so pointers taken during the first still hold.
    records.reserve(total);

    for (const Json& source : data.Items()) {
        // Created inside the vector before it is read, so that the address indexed below is the
        // lasting one.
        T& record = records.emplace_back();
        try {
            Read(source, record);
            // Chosen at compile time, and the first match wins. All kinds of `GameItem` share one
            // index, so an id must be unique across them, not just within its type. Types that
            // match no branch are reachable only through their vector.
            if constexpr (std::derived_from<T, GameItem>) {
                AddUnique(catalogue.items, record.Id, record, source["Id"]);
                AddHash(catalogue.itemIds, record.Id, source["Id"]);
            } else if constexpr (std::same_as<T, CraftRecipe>) {
                AddUnique(catalogue.recipes, record.ProductId, record, source["ProductId"]);
                AddHash(catalogue.recipeIds, record.ProductId, source["ProductId"]);
            } else if constexpr (std::derived_from<T, IIslandSpawnable>) {
                AddUnique(catalogue.spawnables, record.Id, record, source["Id"]);
            }
        } catch (const ContentError& error) {
            // By custom a record's first member is what it goes by.
            const bool named = source.IsObject() && !source.Members().empty();
            // Adds the record's type and its first member to the message, or the whole value when
            // it is no object or an empty one.
            throw ContentError("{} (in {} {})", error.what(), TypeName<T>(),
                               (named ? source.Members().front() : source).ToText());
        }
        // Grouped by the exact type. The base class pointer is enough, since the keys are built
        // from `Id` alone.
        if constexpr (std::derived_from<T, Localizable>) catalogue.localizables[typeid(T)].push_back(&record);
    }
}

// Ties a type name in the data to the reader for that type. The function pointer hides `T`, so one
// loop can fill vectors of different types.
struct RecordType {
    std::string_view fullName;
    void (*add)(Catalogue&, const Json&, size_t);
};

// The names are matched in full, and their prefixes differ from row to row, so each must stay
// exactly as the data spells it. A record type without a row here can't be loaded.
constexpr RecordType RecordTypes[] = {
    {"SharedLogic.ConcreteSharedLogic.src.Items.AggroMobs", AddRecords<AggroMobs>},
    {"ConcreteSharedLogic.src.Items.ArmorDef", AddRecords<ArmorDef>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.BagDef", AddRecords<BagDef>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.BlackMarkDef", AddRecords<BlackMarkDef>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.BlockDiceDef", AddRecords<BlockDiceDef>},
    {"ConcreteSharedLogic.src.Items.BuildItem", AddRecords<BuildItem>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.CoinsDef", AddRecords<CoinsDef>},
    {"ConcreteSharedLogic.src.Items.ConditionConfig", AddRecords<ConditionConfig>},
    {"ConcreteSharedLogic.src.Items.Consumables", AddRecords<Consumables>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.CraftRecipe", AddRecords<CraftRecipe>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.DailyRewardConfig", AddRecords<DailyRewardConfig>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.ExperienceDef", AddRecords<ExperienceDef>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.FabriqueReciepes", AddRecords<FabriqueReciepes>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.FurnituresItems", AddRecords<FurnituresItems>},
    {"ConcreteSharedLogic.src.Items.GameItem", AddRecords<GameItem>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.Island", AddRecords<Island>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.IslandChests", AddRecords<IslandChests>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.IslandPrefabs", AddRecords<IslandPrefabs>},
    {"ConcreteSharedLogic.src.Items.Localizable", AddRecords<Localizable>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.LootBoxItem", AddRecords<LootBoxItem>},
    {"ConcreteSharedLogic.src.Items.LootboxConfig", AddRecords<LootboxConfig>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.MobsDef", AddRecords<MobsDef>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.PreBuilds", AddRecords<PreBuilds>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.PushConfig", AddRecords<PushConfig>},
    {"ConcreteSharedLogic.src.Items.QuestConditionsConfig", AddRecords<QuestConditionsConfig>},
    {"ConcreteSharedLogic.src.Items.QuestConfig", AddRecords<QuestConfig>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.QuestItemDef", AddRecords<QuestItemDef>},
    {"ConcreteSharedLogic.src.Items.QuestRequiresConfig", AddRecords<QuestRequiresConfig>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.RandomIslandConfig", AddRecords<RandomIslandConfig>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.ResourceGameItem", AddRecords<ResourceGameItem>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.RootDiceDef", AddRecords<RootDiceDef>},
    {"ConcreteSharedLogic.src.Items.Route", AddRecords<Route>},
    {"ConcreteSharedLogic.src.Items.ShopResource", AddRecords<ShopResource>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.SpecialOfferConditionConfig", AddRecords<SpecialOfferConditionConfig>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.SpecialOfferConfig", AddRecords<SpecialOfferConfig>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.TierDiceDef", AddRecords<TierDiceDef>},
    {"ConcreteSharedLogic.src.Items.ToolsGameItem", AddRecords<ToolsGameItem>},
    {"SharedLogic.ConcreteSharedLogic.src.Items.TradeConfig", AddRecords<TradeConfig>},
};

// `type` points into the static table and so also serves as a key; `data` points into the parsed
// file, which must outlive this.
struct ConcreteDefinitionCollection {
    const RecordType* type = nullptr;
    const Json* data = nullptr;
};

// Checks an entry's shape and finds its reader without reading any records, so that they can be
// counted first.
ConcreteDefinitionCollection ReadCollection(const Json& entry) {
    for (const Json& member : entry.Members())
        if (member.Key() != "TypeName" && member.Key() != "Data") member.Fail("unknown field");

    const Json& name = entry["TypeName"];
    const auto* type = std::ranges::find(RecordTypes, name.AsText(), &RecordType::fullName);
    if (type == std::end(RecordTypes)) name.Fail(fmt::format("\"{}\" is no record type", name.AsText()));
    return {type, &entry["Data"]};
}

Catalogue CalcMaps(const Json& file) {
    std::vector<ConcreteDefinitionCollection> collections;
    // Entries of the same type find the same row of the table, so their sizes add up under one
    // key.
    std::unordered_map<const RecordType*, size_t> totals;
    for (const Json& entry : file.Items()) {
        // These names refer to the element just added. They are used only before the next
        // `emplace_back`, which may move it.
        const auto& [type, data] = collections.emplace_back(ReadCollection(entry));
        totals[type] += data->Items().size();
    }

    Catalogue catalogue;
    for (const auto& [type, data] : collections) type->add(catalogue, *data, totals[type]);
    // Leaving the function doesn't disturb the indexes: the record vectors live on the heap behind
    // `shared_ptr`, and only the maps that hold those pointers are moved.
    return catalogue;
}

/// The last is the one in use. Those before it are kept for whoever still points into them.
Global<std::list<Catalogue>> catalogues;

// The catalogue is complete before it is added, so a failed load leaves the list empty and the
// next call tries again. If `UpdateCalcMaps` came first, "Def/Export" is not read at all.
const Catalogue& Current() {
    if (catalogues->empty()) catalogues->push_back(CalcMaps(Resources::ParseJson("Def/Export")));
    return catalogues->back();
}

// `Find` gives a pointer to the stored pointer; this unwraps it, so that a missing id becomes a
// plain null.
template <class T>
const T* Lookup(const OrderedMap<std::string, const T*>& index, std::string_view id) {
    const auto* found = Find(index, id);
    return found ? *found : nullptr;
}

} // namespace

// The result is the vector itself without its type. The caller must cast it to the vector of the
// same `type` that it asked for.
const void* detail::RecordsOf(const std::type_info& type) {
    const auto* records = Find(Current().records, type);
    return records ? records->get() : nullptr;
}

const GameItem* detail::FindItem(std::string_view id) { return Lookup(Current().items, id); }

const GameItem& Item(std::string_view id) {
    const GameItem* item = detail::FindItem(id);
    if (!item) throw Error("item not found {}", id);
    return *item;
}

// Goes from hash to id to record. Both maps are filled from the same records, so an id found by
// its hash is also in the index.
const GameItem& Item(int32_t hash) {
    const std::string* id = Find(ItemsHashMap(), hash);
    if (!id) throw Error("item not found {}", hash);
    return Item(*id);
}

const CraftRecipe* TryGetRecipe(std::string_view productId) { return Lookup(Current().recipes, productId); }

const IIslandSpawnable& GetIIslandSpawnable(std::string_view id) {
    const IIslandSpawnable* spawnable = Lookup(Current().spawnables, id);
    if (!spawnable) throw Error("iisalndspawnable not found {}", id);
    return *spawnable;
}

const std::unordered_map<int32_t, std::string>& ItemsHashMap() { return Current().itemIds; }
const std::unordered_map<int32_t, std::string>& CraftRecipesHashMap() { return Current().recipeIds; }

std::vector<std::string> GetAllGameitemsNames() {
    std::vector<std::string> ids;
    for (const auto& [id, item] : Current().items) ids.push_back(id);
    return ids;
}

// Two keys for each record, type by type: the id "Wood" gives "Wood_key" and "Wood_description".
// Repeated keys are not removed.
std::vector<std::string> GetAllLocalizeKeys() {
    std::vector<std::string> keys;
    for (const auto& [type, records] : Current().localizables) {
        for (const Localizable* record : records) {
            keys.push_back(record->GetNameKey());
            keys.push_back(record->GetDescriptionKey());
        }
    }
    return keys;
}

// The text is logged before it is parsed, so that even rejected data shows in the log. `push_back`
// comes last: when parsing or indexing throws, the current catalogue stays in use.
void UpdateCalcMaps(std::string_view rawString) {
    Log::Info("{}", rawString);
    catalogues->push_back(CalcMaps(Json::Parse(rawString, "design data")));
}

} // namespace mt::Definitions
