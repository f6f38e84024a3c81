/*
 * Checks how the entries of an island's map become objects in the scene and records in a save.
 * Spawning is tried for each node and chest that the definitions list, registering is tried with
 * and without an earlier record, and a marker must return the entry it was given. One test covers
 * materials, which spawned objects share where they can. A single palm entry serves the tests that
 * need just one.
 */
#include "IslandTest.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"
#include "rules/save/ConcreteSLCreater.h"
#include "rules/world/IslandObjectsModule.h"
#include "world/island/InSphereGenerator.h"
#include "world/island/IslandMapTool.h"

namespace mt::test {
namespace {

// No two of the numbers are alike, so that fields mixed up on the way would show.
const IslandObjectConfig Palm{.ObjectID = 7,
                              .SpawnPosition = {1, 2, 3},
                              .SpawnRotation = {0, 90, 0},
                              .ConfigID = "node_palm",
                              .IsActive = true,
                              .IsRenewable = true,
                              .TimeToRenew = 5000};

class IslandMapToolTest : public IslandTest {
protected:
    Ref<IslandMapTool> tool = Node::Create("Objects").Add<IslandMapTool>();
};

TEST_F(IslandMapToolTest, EveryNodeAndChestHasATemplateAndIsGroupedByKindAndId) {
    // Does the same for either kind of record; the type's name is part of the path looked up
    // below. A failed ASSERT leaves only this lambda, so the other kind is still checked.
    const auto check = [&]<class Record>(const std::vector<Record>& records) {
        for (const Record& record : records) {
            // The same entry is spawned three times, the second time inactive. Two children below
            // mean that the inactive one added none and that the later one joined the existing
            // group.
            for (const bool isActive : {true, false, true})
                tool->SpawnIslandObject({.SpawnPosition = {1, 2, 3}, .ConfigID = record.Id, .IsActive = isActive});
            const Ref<Node> group =
                tool->Owner().Find(fmt::format("{}_parent/{}_parent", TypeName<Record>(), record.Id));
            ASSERT_TRUE(group) << record.Id;
            ASSERT_EQ(group->ChildCount(), 2) << record.Id;
            const Node& object = group->Child(0);
            EXPECT_TRUE(Near(object.Position(), {1, 2, 3}));
            EXPECT_TRUE(object.Get<MeshRenderer>() && object.Get<Collider>()) << record.Id;
        }
    };
    check(Definitions::GetAll<IslandPrefabs>());
    check(Definitions::GetAll<IslandChests>());
}

TEST_F(IslandMapToolTest, ASavedRecordIsHandedOverAsItIs) {
    const auto core = ConcreteSLCreater::CreateNewSharedLogic();
    auto& module = core->Get<IslandObjectsModule>();
    // Nothing is saved yet, so a new record is made: alive, and with the entry's hash. The 99 is
    // kept as the hash of the island.
    const SharedIslandObject fresh = IslandMapTool::RegisterSpawnedIslandObject(module, 99, Palm, "Cay");
    EXPECT_TRUE(fresh->IsAlive);
    EXPECT_EQ(fresh->Hash, Palm.ComputeHash());
    EXPECT_EQ(module.GetIslandInfo("Cay")->Hash, 99);

    *fresh = {.Id = 7, .IsAlive = false, .Hash = 1};
    // The same record must come back, neither replaced nor brought up to the entry's hash.
    EXPECT_EQ(IslandMapTool::RegisterSpawnedIslandObject(module, 99, Palm, "Cay"), fresh);
    EXPECT_EQ(fresh->Hash, 1);
}

TEST_F(IslandMapToolTest, MaterialsAreSharedByNameUnlessTheyDrawAnOutline) {
    // The second renderer gets a copy, equal in name but a separate object. Whether it ends up
    // with the very same material as the first tells if the two were shared.
    const auto sharedAfterCopying = [](std::string_view path) {
        const MaterialPtr original = Material::Load(path);
        Node& object = Node::Create("Object");
        object.Add<MeshRenderer>().SetMaterial(original);
        auto& second = object.Add<MeshRenderer>();
        second.SetMaterial(original->Copy());
        IslandMapTool::SetRends(object);
        return second.SharedMaterial() == original;
    };
    EXPECT_TRUE(sharedAfterCopying("Materials/Unlit"));
    // This material draws an outline, so each renderer has to keep its own.
    EXPECT_FALSE(sharedAfterCopying("Materials/Default"));
}

TEST_F(IslandMapToolTest, AMarkerGivesBackItsEntry) {
    auto& marker = Node::Create("Marker").Add<InSphereGenerator>();
    marker.SetData(Palm);
    const IslandObjectConfig entry = marker.GetData();
    EXPECT_EQ(entry.ComputeHash(), Palm.ComputeHash());
    EXPECT_EQ(entry.SpawnPosition, Palm.SpawnPosition);
    // Compared with a tolerance, unlike the position, as an angle may pick up rounding on its way
    // through the marker.
    EXPECT_NEAR(entry.SpawnRotation.Y, 90, 1e-3);
    EXPECT_TRUE(entry.IsActive && entry.IsRenewable);
    EXPECT_EQ(entry.TimeToRenew, 5000);
}

} // namespace
} // namespace mt::test
