#include "content/Content.h"

namespace mt::test {
namespace {

using namespace testing;

class DropTables : public ContentTest {
protected:
    /// The rarest row of any table weighs about 1 in 30, so no seed misses it by chance.
    static constexpr int Rolls = 1500;

    /// The most slots that a roll of the drop was seen to fill.
    int SlotsNeeded(std::string_view drop) const {
        int most = 0;
        for (int roll = 0; roll < Rolls; ++roll) {
            int slots = 0;
            for (const DropResultItem& item : Drops().GetDrop(drop).Items)
                slots += 1 + (item.Count - 1) / Definitions::Item(item.ID).StackSize;
            most = std::max(most, slots);
        }
        return most;
    }
};

TEST_F(DropTables, AreLinkedWithoutLooseEnds) {
    Ids named;
    for (const RootDiceDef& row : GetAll<RootDiceDef>()) {
        named.insert(row.Slots.begin(), row.Slots.end());
        EXPECT_GT(row.Weight, 0) << row.DropId;
    }
    EXPECT_EQ(named, IdsOf<TierDiceDef>(&TierDiceDef::TierId));
    EXPECT_EQ(IdsOf<TierDiceDef>(&TierDiceDef::BlockId), IdsOf<BlockDiceDef>(&BlockDiceDef::BlockId));
    for (const TierDiceDef& row : GetAll<TierDiceDef>()) EXPECT_GT(row.Weight, 0) << row.TierId;
    for (const BlockDiceDef& row : GetAll<BlockDiceDef>()) {
        EXPECT_TRUE(row.Weight > 0 && row.Count > 0) << row.BlockId;
        EXPECT_TRUE(0 < row.DurabilityMinMult && row.DurabilityMinMult <= row.DurabilityMaxMult) << row.BlockId;
    }
}

// The tables of one roll share their draws, so chance at two levels of a path can shut a row out for good.
TEST_F(DropTables, GiveEveryRowThatTheyList) {
    for (const std::string& drop : IdsOf<RootDiceDef>(&RootDiceDef::DropId)) {
        std::set<std::pair<std::string, int>> seen;
        for (int roll = 0; roll < Rolls; ++roll)
            for (const DropResultItem& item : Drops().GetDrop(drop).Items) seen.emplace(item.ID, item.Count);
        for (const auto& [id, count] : Drops().GetAllPossibleDrop(drop))
            EXPECT_TRUE(seen.contains({id, Definitions::Item(id).Is<IDurabityble>() ? 1 : count}))
                << drop << " never gives " << count << " " << id;
    }
}

TEST_F(DropTables, FitIntoTheirChestsAndCarcasses) {
    for (const IslandChests& chest : GetAll<IslandChests>())
        EXPECT_LE(SlotsNeeded(chest.DropTableID), chest.Slots) << chest.Id;
    for (const MobsDef& mob : GetAll<MobsDef>()) EXPECT_LE(SlotsNeeded(mob.DropId.at(0)), mob.Slots) << mob.Id;
}

TEST_F(DropTables, OfContractsAskForEachItemOnce) {
    Ids contracts = IdsOf<TradeConfig>(&TradeConfig::TradeId);
    contracts.merge(IdsOf<PreBuilds>(&PreBuilds::DropID));
    for (const std::string& contract : contracts) {
        for (int roll = 0; roll < 50; ++roll) {
            Ids asked;
            for (const DropResultItem& item : Drops().GetDrop(contract).Items)
                ASSERT_TRUE(asked.insert(item.ID).second && item.Count <= 255) << contract << ": " << item.ID;
        }
    }
}

} // namespace
} // namespace mt::test
