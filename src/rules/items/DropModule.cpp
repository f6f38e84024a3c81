/*
 * Rolls loot through three levels of weighted tables, from root to tier to block, and answers
 * questions about what a drop may hold. `AfterSetState` groups the design rows into one table per
 * id, seeded from the saved state, so it must run before any roll or query. A roll sets each table
 * it uses to the saved step, draws from it, and raises the step once it has succeeded. The queries
 * read the same rows but never touch the random generators or the step.
 */
#include "rules/items/DropModule.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>

#include "rules/design/Definitions.h"

namespace mt {
namespace {

template <class Row>
using Tables = OrderedMap<std::string, AbstractDropTable<Row>>;

template <class Row>
Tables<Row> CacheTables(std::string Row::*key, int32_t seed) {
    Tables<Row> tables;
    // The first row of an id creates its table and later rows join it, so no cached table is
    // empty. The tables hold pointers to the rows, which must therefore stay where they are in the
    // design data.
    for (const Row& row : Definitions::GetAll<Row>()) tables.try_emplace(row.*key, seed).first.value().AddUnit(&row);
    return tables;
}

template <class Row>
AbstractDropTable<Row>& Positioned(Tables<Row>& tables, std::string_view id, uint64_t step,
                                   fmt::format_string<std::string_view&> whenMissing) {
    auto* table = Find(tables, id);
    if (!table) throw Error(whenMissing, id);
    // Rewinds the table's generator, so its next draw depends only on the seed and the step, not
    // on earlier rolls.
    table->SetRandomStep(step);
    return *table;
}

template <class Row>
const Row& Roll(AbstractDropTable<Row>& table, std::string Row::*key) {
    const Row* row = table.Dice();
    // `front` is valid here because a table is created together with its first row.
    if (!row) throw Error("no row of the drop table {} has any weight", table.Units().front()->*key);
    return *row;
}

template <class Row>
std::span<const Row* const> RowsOf(const Tables<Row>& tables, std::string_view id) {
    const auto* table = Find(tables, id);
    // An unknown id gives an empty span, so the queries pass over it where a roll would throw.
    return table ? std::span(table->Units()) : std::span<const Row* const>();
}

/// The first of the heaviest rows; null when none weighs anything.
template <class Row>
const Row* Heaviest(std::span<const Row* const> rows) {
    const auto row = std::ranges::max_element(rows, {}, &Row::Weight);
    return row != rows.end() && (*row)->Weight > 0 ? *row : nullptr;
}

void AddItems(std::vector<DropResultItem>& items, const BlockDiceDef& row) {
    // A count of 3 gives one entry of 3 for a plain item, but three entries of 1 for a durable
    // one, each with its own durability.
    if (!Definitions::Item(row.Id).Is<IDurabityble>()) return items.push_back({row.Id, row.Count});
    for (int i = 0; i < row.Count; ++i)
        items.push_back(
            {row.Id, 1, RandomExts::NextFloat(Random::Shared(), row.DurabilityMinMult, row.DurabilityMaxMult)});
}

} // namespace

DropResult DropModule::GetDrop(std::string_view dropId) {
    DropResult result{.Seed = State.Seed, .Step = State.Step};
    const RootDiceDef& root = Roll(GetRootDiceTable(dropId), &RootDiceDef::DropId);
    // The block tables are all positioned before the first of them is rolled. A block that two
    // tiers gave is in the list twice, and its second roll goes on to the next draw instead of
    // repeating the first.
    for (BlockDiceTable* block : GetBlockDiceTables(GetTierDiceTables(root)))
        AddItems(result.Items, Roll(*block, &BlockDiceDef::BlockId));
    ++State.Step;
    return result;
}

DropResult DropModule::GetDrop(std::string_view dropId, uint64_t step) {
    // Asking for step 7 leaves the state at 8, so the following drop is that of step 8.
    State.Step = step;
    return GetDrop(dropId);
}

std::vector<DropModule::DropObject> DropModule::GetAllPossibleDrop(std::string_view dropId) const {
    std::vector<DropObject> objects;
    std::set<std::string_view> blocksSeen;
    for (const RootDiceDef* root : RowsOf(_rootCache, dropId)) {
        for (const std::string& tierId : root->Slots) {
            for (const TierDiceDef* tier : RowsOf(_tierCache, tierId)) {
                // A block reached through several tiers is listed once. Rows within a block are
                // not merged, so an item with two rows appears twice.
                if (!blocksSeen.insert(tier->BlockId).second) continue;
                for (const BlockDiceDef* row : RowsOf(_blockCache, tier->BlockId))
                    objects.push_back({row->Id, row->Count});
            }
        }
    }
    return objects;
}

const std::string& DropModule::GetMostPossibleItemIdInDrop(std::string_view dropId) const {
    // Counts how often the root rows name each tier, without regard to the rows' weights. With
    // rows naming A and B, then A alone, A wins by 2 to 1.
    OrderedMap<std::string_view, int> mentions;
    for (const RootDiceDef* root : RowsOf(_rootCache, dropId))
        for (const std::string& tierId : root->Slots)
            if (!tierId.empty()) ++mentions[tierId];

    const auto usual = std::ranges::max_element(mentions, {}, [](const auto& entry) { return entry.second; });
    const TierDiceDef* tier = usual == mentions.end() ? nullptr : Heaviest(RowsOf(_tierCache, usual->first));
    const BlockDiceDef* block = tier ? Heaviest(RowsOf(_blockCache, tier->BlockId)) : nullptr;
    if (!block) throw Error("itemId is out of range: the drop {} gives no item", dropId);
    return block->Id;
}

void DropModule::MakeDefaultStateProtected() {
    State.Seed = Random::Shared().Range(0, std::numeric_limits<int32_t>::max());
}

void DropModule::AfterSetState() {
    // The seed is part of the state, so the tables are rebuilt whenever the state is set. Pointers
    // to the old tables end here.
    _rootCache = CacheTables(&RootDiceDef::DropId, State.Seed);
    _tierCache = CacheTables(&TierDiceDef::TierId, State.Seed);
    _blockCache = CacheTables(&BlockDiceDef::BlockId, State.Seed);
}

RootDiceTable& DropModule::GetRootDiceTable(std::string_view dropId) {
    return Positioned(_rootCache, dropId, State.Step, "Root table with id:{0} not found in cache");
}

TierDiceTable& DropModule::GetTierDiceTable(std::string_view tierId) {
    return Positioned(_tierCache, tierId, State.Step, "Tier table with id: {0} not found in cache");
}

BlockDiceTable& DropModule::GetBlockDiceTable(std::string_view blockId) {
    return Positioned(_blockCache, blockId, State.Step, "Block with id: {0} not found in cache");
}

std::vector<TierDiceTable*> DropModule::GetTierDiceTables(const RootDiceDef& root) {
    std::vector<TierDiceTable*> tiers;
    // A tier named in two slots is added twice as the same table. Both positionings happen before
    // any tier is rolled, so its second turn uses the next draw.
    for (const std::string& tierId : root.Slots)
        if (!tierId.empty()) tiers.push_back(&GetTierDiceTable(tierId));
    return tiers;
}

std::vector<BlockDiceTable*> DropModule::GetBlockDiceTables(const std::vector<TierDiceTable*>& tiers) {
    std::vector<BlockDiceTable*> blocks;
    std::map<const TierDiceTable*, std::set<std::string_view>> takenFrom;
    for (TierDiceTable* tier : tiers) {
        // Kept per tier table, so a tier named twice gives two different blocks, while two
        // different tiers may still give the same one.
        auto& taken = takenFrom[tier];
        // The dice never give a row without weight, so waiting for its block would never end.
        const auto canStillCome = [&](const TierDiceDef* row) {
            return row->Weight > 0 && !taken.contains(row->BlockId);
        };
        // Rolls again while the block is a repeat and a new one can still come. A tier with blocks
        // A and B that is named three times gives both, and its third turn rolls once, finds
        // nothing left and adds no block.
        do {
            const std::string& blockId = Roll(*tier, &TierDiceDef::TierId).BlockId;
            if (taken.insert(blockId).second) {
                blocks.push_back(&GetBlockDiceTable(blockId));
                break;
            }
        } while (std::ranges::any_of(tier->Units(), canStillCome));
    }
    return blocks;
}

} // namespace mt
