#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/SharedRandom.h"
#include "core/helpers/AbstractDiceTable.h"
#include "core/logic/ModuleBase.h"
#include "rules/design/CraftRecords.h"

namespace mt {

struct DropResultItem {
    std::string ID;
    int Count = 0;
    /// The share of its full durability that a durable item comes with. Each of its units is an entry of its own.
    float DurabilityMult = 1;
};

struct DropResult {
    std::vector<DropResultItem> Items;
    /// What the roll was made from.
    int32_t Seed = 0;
    uint64_t Step = 0;
};

struct DropState {
    int32_t Seed = 0;
    /// The number of drops rolled so far.
    uint64_t Step = 0;

    auto Serialized() { return std::tie(Seed, Step); }
};

/// A dice table whose draws follow from a seed and a step.
template <class Row>
class AbstractDropTable : public AbstractDiceTable<Row> {
public:
    explicit AbstractDropTable(int32_t seed) : _rnd(seed) {}

    void SetRandomStep(uint64_t step) { _rnd = SharedRandom(_rnd.Seed(), step); }

private:
    float GetRandomValue(float totalWeight) override { return static_cast<float>(totalWeight * _rnd.NextDouble()); }

    SharedRandom _rnd;
};

using RootDiceTable = AbstractDropTable<RootDiceDef>;
using TierDiceTable = AbstractDropTable<TierDiceDef>;
using BlockDiceTable = AbstractDropTable<BlockDiceDef>;

/// Rolls loot. A drop's root row names tiers, each tier gives a block that it has not given in this roll yet, and each
/// block gives an item. All tables of a roll start from the same draw, so their choices go together: a low draw takes
/// the first row of each.
class DropModule : public ModuleBase<DropState> {
public:
    struct DropObject {
        std::string Id;
        int Count = 0;

        bool operator==(const DropObject&) const = default;
    };

    using ModuleBase::ModuleBase;

    /// Throws, without using up the step, when a table is missing.
    DropResult GetDrop(std::string_view dropId);
    /// Repeats the roll of that step, durabilities aside, and goes on from there.
    DropResult GetDrop(std::string_view dropId, uint64_t step);

    /// Every row of every block that the drop can reach, whatever its weight. Empty for an unknown drop.
    std::vector<DropObject> GetAllPossibleDrop(std::string_view dropId) const;
    /// The heaviest item of the heaviest block of the tier that is named most often. Throws when there is none.
    const std::string& GetMostPossibleItemIdInDrop(std::string_view dropId) const;

private:
    void MakeDefaultStateProtected() override;
    void AfterSetState() override;

    RootDiceTable& GetRootDiceTable(std::string_view dropId);
    TierDiceTable& GetTierDiceTable(std::string_view tierId);
    BlockDiceTable& GetBlockDiceTable(std::string_view blockId);
    std::vector<TierDiceTable*> GetTierDiceTables(const RootDiceDef& root);
    std::vector<BlockDiceTable*> GetBlockDiceTables(const std::vector<TierDiceTable*>& tiers);

    OrderedMap<std::string, RootDiceTable> _rootCache;
    OrderedMap<std::string, TierDiceTable> _tierCache;
    OrderedMap<std::string, BlockDiceTable> _blockCache;
};

} // namespace mt
