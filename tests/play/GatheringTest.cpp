/*
 * Plays the taking of trees, rocks, pick-ups and chests through a whole running game. A test
 * builds a Game, with a prepare callback where the save needs items, then finds a node of the
 * island or places one ahead of the player and looks at it. Input goes in as keys or on-screen
 * taps, and game time has to pass before the outcome is checked, since blows and openings are
 * spread over many frames. Results are read from the node's remaining chop count, the tool in hand
 * and the rules modules.
 */
#include "actors/interactions/BoxInteraction.h"
#include "actors/interactions/InteractionDetector.h"
#include "actors/nodes/InteractableIslandObject.h"
#include "actors/player/Player.h"
#include "actors/weapons/AbstractTool.h"
#include "engine/audio/Audio.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "kit/HudTest.h"
#include "kit/Notifications.h"
#include "rules/design/Definitions.h"
#include "rules/design/IslandMap.h"
#include "rules/design/WorldRecords.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "support/Game.h"
#include "world/island/IslandMapTool.h"

namespace mt::test {
namespace {

/// The first item is in hand.
Game::Options Carrying(std::vector<std::string> items) {
    // The list moves into the callback, which can then run after this function has returned. The
    // first item is told by its address and not by its id, so a second copy of it further on is
    // not equipped as well.
    return {.prepare = [items = std::move(items)](SharedLogicCore& save) {
        for (const std::string& item : items) {
            save.Get<PlayerInventoryModule>().Add(item, 1);
            if (&item == &items.front()) save.Get<EquipmentModule>().EquipWeapon(0, 0);
        }
    }};
}

// The default place is worked out anew at each call, so it follows the player. At least one node
// with this id must stand in the scene, since ranges::min needs a range that is not empty.
Ref<InteractableIslandObject> Nearest(std::string_view id, Vec3 place = FindPlayer()->Position()) {
    auto nodes = Scene::FindAll<InteractableIslandObject>();
    std::erase_if(nodes, [&](const auto& node) { return node->GetId() != id; });
    return std::ranges::min(nodes, {},
                            [&](const auto& node) { return glm::distance(node->Owner().Position(), place); });
}

/// Adds an object to the island, so many metres from the player's feet in the player's own directions.
Node& Place(const std::string& id, int objectId, Vec3 offset) {
    // The root is new and holds nothing else, so after the spawn its first child is the placed
    // object. An offset of {0, 0, 3.5f} puts it three and a half metres straight ahead.
    const Ref root = Node::Create("Placed");
    const auto position = SharedVector3::FromVector(FindPlayer()->ToWorld(offset));
    Scene::Find<IslandMapTool>()->SpawnIslandObject(
        {.ObjectID = objectId, .SpawnPosition = position, .ConfigID = id, .IsActive = true}, root);
    return root->Child(0);
}

int Owned(std::string_view item) { return Rules<PlayerInventoryModule>().Count(item); }
size_t Mail() { return Rules<MailStorageModule>().GetAllItems().size(); }
// The node of the tool is named after its item, and is weapon_hand when the hands are empty, so
// tests can compare plain names.
std::string InHand() { return FindPlayer()->GetInChildren<AbstractTool>()->Owner().Name(); }

/// The sounds that start while it exists.
struct Ear : Tracked {
    Ear() {
        // The handler writes through the captured this, so an Ear has to stay at the address where
        // it was built.
        Audio::Started().Add(this, [this](const std::string& sound) { heard.push_back(sound); });
    }
    std::vector<std::string> heard;
};

TEST(Gathering, ATapSwingsOnceAndHoldingFellsTheTree) {
    // The club is in hand and the axe only in a pocket, so the test also sees the axe being lent
    // for the blow and the club coming back.
    Game game(Carrying({"weapon_club_wood", "tool_axe_stone"}));
    const Ref tree = Nearest("node_palm");
    game.WalkTo(tree->Owner(), 3);
    EXPECT_TRUE(tree->Owner().Require<MeshRenderer>().SharedMaterial()->IsOutlined());

    game.Tap("Interaction");
    // A palm starts with 4 chops, so 3 left means that one blow has landed.
    game.WaitUntil([&] { return tree->GetRemainingChopCount() == 3; }, 3);
    EXPECT_EQ(InHand(), "tool_axe_stone");
    game.Frames(3);
    for (const int quality : {0, 5}) {
        Graphics::SetQuality(quality);
        Shot(fmt::format("mid-chop-{}", quality));
    }
    // Nothing is pressed during these two seconds, so a second blow here would mean that a tap
    // acts like a held key.
    game.Seconds(2);
    EXPECT_EQ(tree->GetRemainingChopCount(), 3);
    EXPECT_EQ(InHand(), "weapon_club_wood");

    // No KeyUp follows, so the key stays down and the remaining three blows come from this one
    // press.
    game.Send(InputEvents::KeyDown{Key::E});
    game.WaitUntil([&] { return tree->GetRemainingChopCount() == 0; }, 4);
    const int wood = Owned("res_wood");
    EXPECT_GT(wood, 0);
    EXPECT_FALSE(*AbstractInteraction::CurrentSelected);
    // The tree has no chops left but is still there for a moment. Extracting it once more by hand
    // must add neither wood nor experience to what the last blow gave.
    tree->Extract();
    game.Seconds(1.5f);

    EXPECT_FALSE(tree);
    EXPECT_EQ(Owned("res_wood"), wood) << "a crumbling tree pays nothing more";
    EXPECT_EQ(Rules<ExperienceModule>().GetXP(), 8);
    EXPECT_EQ(InHand(), "weapon_club_wood");
    // The club left pocket 0 when it was equipped, so the axe took that place. A stone axe lasts
    // 60 blows and the palm took 4, which leaves 56.
    EXPECT_EQ(Rules<PlayerInventoryModule>().GetAt(0)->Durability(), 56);
}

// The dust of a blow is costly to draw, so it is left out below quality 2 once the settings are closed.
TEST(Gathering, AHitRaisesDustOnlyAtAQualityThatAffordsIt) {
    Game game(Carrying({"weapon_club_wood", "tool_axe_stone"}));
    const Ref tree = Nearest("node_palm");
    game.WalkTo(tree->Owner(), 3);
    // Adds up all emitters whose node has this name, those on inactive nodes included, so 0 means
    // that no such particle is alive anywhere.
    const auto particles = [](std::string_view name) {
        int count = 0;
        for (const auto& emitter : Scene::FindAll<ParticleEmitter>(Inactive::Include))
            if (emitter->Owner().Name() == name) count += emitter->ParticleCount();
        return count;
    };
    // The argument is the count expected after the blow: 3 for the first on a palm, 2 for the
    // second. The two frames after it give the particles time to appear.
    const auto hit = [&](int remaining) {
        game.Tap("Interaction");
        game.WaitUntil([&] { return tree->GetRemainingChopCount() == remaining; }, 3);
        game.Frames(2);
    };

    hit(3);
    EXPECT_GT(particles("Dust"), 0);
    // Dust of the first blow that was still in the air would be counted in the last check, so it
    // gets time to settle.
    game.Seconds(2);
    game.Tap("Menu/Settings");
    for (int i = 0; i < 4; ++i) game.Tap("Quality/Lower");
    game.Press(Key::Escape);
    hit(2);
    // The chips prove that the second blow did raise particles, so the missing dust comes from the
    // quality and not from a blow that failed to land.
    EXPECT_GT(particles("Chips"), 0);
    EXPECT_EQ(particles("Dust"), 0);
}

TEST(Gathering, EveryKindOfNodeCanBeTakenFromArmsLengthAndIsHeard) {
    Game game(Carrying({"tool_axe_iron", "tool_pickaxe_iron"}));
    const Pose start = FindPlayer()->GetPose();
    // Raised before each use, so the first object is 9001 and no two kinds share a record on the
    // island.
    int objectId = 9000;
    for (const IslandPrefabs& kind : Definitions::GetAll<IslandPrefabs>()) {
        SCOPED_TRACE(kind.Id);
        // Only the position is put back. The direction stays as the last LookAt left it, and Place
        // follows it, so the node is still straight ahead.
        FindPlayer()->SetPosition(start.position);
        const Ref node = Place(kind.Id, ++objectId, {0, 0, 3.5f}).Require<InteractableIslandObject>();
        game.LookAt(node->Owner());
        // Begins to listen only now and ends with the round, so the sounds of other kinds are not
        // counted.
        const Ear ear;
        game.Send(InputEvents::KeyDown{Key::E});
        // A kind that goes at the first take may be destroyed before its count can be read, so the
        // Ref is tested before it is followed.
        game.WaitUntil([&] { return !node || node->GetRemainingChopCount() < kind.ChopCount; }, 3);
        if (kind.Id == "node_copper") {
            game.Frames(2);
            Shot("mining");
        }
        game.WaitUntil([&] { return !node; }, 10);
        game.Send(InputEvents::KeyUp{Key::E});
        game.Seconds(0.4f);

        using testing::AnyOf;
        // Each blow must be heard exactly once, as any of the three sounds: a kind with a
        // ChopCount of 4 needs four matches in all. Other sounds in the list do no harm.
        EXPECT_THAT(ear.heard, testing::Contains(AnyOf("Chop", "Mine", "PickUp")).Times(kind.ChopCount));
        EXPECT_EQ(InHand(), "tool_axe_iron");
        auto& pockets = Rules<PlayerInventoryModule>();
        int gained = 0;
        for (const SharedStack& slot : pockets.GetAllElements()) {
            // Tools stay, because the pickaxe is kept in a pocket and later kinds need it. The
            // rest is counted and cleared, so that the next round counts only its own gain and
            // finds room for it.
            if (slot->IsEmpty() || slot->As<ToolsGameItem>()) continue;
            gained += slot->Count;
            slot->Clear();
        }
        EXPECT_GT(gained, 0);
    }
}

TEST(Gathering, AHarderRockAsksForABetterPickAndTheFastSlotLendsIt) {
    Game game(Carrying({"tool_pickaxe_stone"}));
    const Ref rock = Place("node_iron", 9001, {0, 0, 3}).Require<InteractableIslandObject>();
    game.LookAt(rock->Owner());
    game.Press(Key::E);
    // The stone pick is refused with a text that names the copper one, and the rock keeps all 6
    // chops.
    game.WaitUntil([] { return IsTextShown(Localize("tool_pickaxe_copper_key")); }, 3);
    EXPECT_EQ(rock->GetRemainingChopCount(), 6);

    // Goes into the running game rather than the save, so the same rock that refused a moment ago
    // now yields.
    PutOn(CurrentGame(), EquipType::fastslot, "tool_pickaxe_copper");
    game.Send(InputEvents::KeyDown{Key::E});
    game.WaitUntil([&] { return rock->GetRemainingChopCount() == 4; }, 4);
    game.Send(InputEvents::KeyUp{Key::E});
    game.Seconds(1.5f);
    EXPECT_EQ(InHand(), "tool_pickaxe_stone");
    // The lent pick pays for the two blows that took the rock from 6 to 4, and the stone pick is
    // back in hand.
    EXPECT_EQ(Rules<EquipmentModule>().GetEquip(EquipType::fastslot)->Durability(), 138);
}

TEST(Gathering, AnAxeThatBreaksEndsTheChopping) {
    // The last argument is the share of durability left: 2 of 60 blows. The palm therefore stops
    // at 4 - 2 = 2 chops, though the key is held for four seconds, and the hand is empty
    // afterwards.
    Game game(
        {.prepare = [](SharedLogicCore& save) { PutOn(save, EquipType::weapon, "tool_axe_stone", 1, 2.0f / 60); }});
    const Ref tree = Place("node_palm", 9001, {0, 0, 2.5f}).Require<InteractableIslandObject>();
    game.LookAt(tree->Owner());
    game.Press(Key::E, 4);
    EXPECT_EQ(tree->GetRemainingChopCount(), 2);
    EXPECT_EQ(InHand(), "weapon_hand");
    game.Look({600, 0});
    EXPECT_FALSE(*AbstractInteraction::CurrentSelected) << "the view is free again";
}

TEST(Gathering, ATargetIsLostToAChangeOfModeOrWithItsObject) {
    Game game;
    const Ref tree = Place("node_palm", 9001, {0, 0, 2.5f});
    game.LookAt(*tree);
    auto& detector = FindPlayer()->Require<InteractionDetector>();
    // The listeners are added after LookAt has already caught the tree, so that first catch is not
    // in the text.
    const Tracked listener;
    std::string told;
    detector.OnInterectionCatch.Add(&listener, [&] { told += "catch "; });
    detector.OnInterectionLost.Add(&listener, [&] { told += "lost "; });

    // A tree is no target in the Upgrade mode, which gives the first "lost". Going back to Default
    // gives "catch", and destroying the tree gives the last "lost".
    detector.SetInteractionType(InteractionType::Upgrade);
    game.Frames(2);
    EXPECT_FALSE(tree->Require<MeshRenderer>().SharedMaterial()->IsOutlined());
    detector.SetInteractionType(InteractionType::Default);
    game.Frames(2);
    tree->Destroy();
    game.Frames(3);
    EXPECT_EQ(told, "lost catch lost ");
}

TEST(Gathering, RefusesWithoutAToolOrWithoutRoom) {
    Game game;
    const Ref tree = Nearest("node_palm");
    game.WalkTo(tree->Owner());
    game.Press(Key::E);
    game.WaitUntil([] { return IsTextShown(Localize("no_have_tool") + " " + Localize("tool_axe_stone_key")); }, 3);

    // A tool fills a pocket by itself, so this many axes leave no room. The first refusal was for
    // want of an axe, and with the axes in the pockets only the room is missing.
    for (int i = 0; i < PlayerInventoryModule::PocketSize; ++i) Rules<PlayerInventoryModule>().Add("tool_axe_stone", 1);
    game.Press(Key::E, 1.5f);
    game.WaitUntil([] { return IsTextShown(Localize("full_inventory_key")); }, 10);
    // The refusal comes before the blow, so the tree is not used up for wood that could not be
    // kept.
    EXPECT_EQ(tree->GetRemainingChopCount(), 4);
}

TEST(Gathering, APickUpBesideATreeStaysUntilItIsTaken) {
    Game game(Carrying({"tool_axe_stone"}));
    const Ref tree = Place("node_palm", 9001, {0, 0, 2.5f});
    // The stone lies nearer than the tree but off to the side. The button is held beyond the
    // felling, and the hold must not pass on to the stone.
    const Ref stone = Place("pickup_stone", 9002, {0.9f, 0, 1.5f});
    game.LookAt(*tree);
    game.Hold("Interaction", 4.5f);
    EXPECT_FALSE(tree);
    ASSERT_TRUE(stone);
    EXPECT_EQ(Owned("res_stone"), 0);

    game.LookAt(*stone);
    game.Press(Key::E);
    game.Frames(5);
    Shot("pick-up");
    game.Seconds(0.5f);
    EXPECT_FALSE(stone);
    EXPECT_GT(Owned("res_stone"), 0);
}

TEST(Gathering, AFelledTreeIsGoneUntilItsTimeHasPassed) {
    Game game(Carrying({"tool_axe_iron"}));
    const Vec3 place = Nearest("node_palm")->Owner().Position();
    // Once the palm is gone the nearest one is another palm, whose position differs, so this turns
    // false. The place is a plain value and outlasts both the felled node and the restarts.
    const auto stands = [&] { return Nearest("node_palm", place)->Owner().Position() == place; };
    game.WalkTo(Nearest("node_palm")->Owner());
    game.Press(Key::E, 4);

    // 19 * 60 and then 60 more make 1200 seconds away, so the tree has to come back between the
    // 19th and the 20th minute, with its full count.
    game.Restart(19 * 60);
    EXPECT_FALSE(stands());
    game.Restart(60);
    EXPECT_TRUE(stands());
    EXPECT_EQ(Nearest("node_palm", place)->GetRemainingChopCount(), 4);
}

TEST(Gathering, AChestOpensOnlyIfThePlayerKeepsLooking) {
    Game game;
    const Ref chest = Place("chest_rare", 9001, {0, 0, 2.5f}).Require<BoxInteraction>();
    game.LookAt(chest->Owner());
    game.Press(Key::E);
    game.Seconds(0.7f);
    Shot("chest-circle");
    // One press starts the opening, which then runs by itself while the chest is looked at.
    // Turning away must end it, and the six seconds would have been enough to finish.
    game.Look({600, 0});
    game.Seconds(6);
    EXPECT_FALSE(chest->AlreadyInteracted());

    game.LookAt(chest->Owner());
    game.Press(Key::E);
    game.WaitUntil([&] { return chest->AlreadyInteracted(); }, 6);
    EXPECT_FALSE(chest->Owner().Find("Glow")->IsActive());
    EXPECT_TRUE(FindControl("TakeAll"));
    // The loot waits in the chest's own storage until the player takes it from the screen.
    EXPECT_FALSE(Rules<StoragesModule>().IsEmpty(chest->Id));
}

TEST(Gathering, OpeningAChestLeavesTheNoticesSpeaking) {
    Game game;
    const Ref chest = Place("chest_rare", 9001, {0, 0, 2.5f}).Require<BoxInteraction>();
    game.LookAt(chest->Owner());
    // Waits for older notices to pass, so that the text seen later can only be the one sent here.
    game.WaitUntil([] { return Notifications::Queue->empty() && !IsTextShown("Ahoy"); });
    Notifications::Notify("Ahoy");
    game.WaitUntil([] { return IsTextShown("Ahoy"); });
    game.Press(Key::E);
    game.Seconds(0.5f);
    EXPECT_TRUE(IsTextShown("Ahoy"));
}

TEST(Gathering, AnEmptiedMailChestForgetsItsStorage) {
    Game game;
    const Ref chest = Place("chest_cargo", 9001, {0, 0, 2.5f});
    const size_t mail = Mail();
    // Read beforehand, because the component is destroyed together with the chest.
    const int storage = chest->Require<BoxInteraction>().Id;
    game.LookAt(*chest);
    game.Press(Key::E);
    game.WaitUntil([&] { return !chest; }, 8);

    EXPECT_GT(Mail(), mail);
    EXPECT_FALSE(Rules<StoragesModule>().Contains(storage));
    // A record that kept the old number could later point to a storage that belongs to something
    // else, so it is set to -1.
    EXPECT_EQ(Rules<IslandObjectsModule>().GetIslandObjectInfo("HomeLocation", 9001)->InventoryId, -1);
}

TEST(Gathering, AnOpenedMailChestThatStillStandsLeavesOtherStoragesAlone) {
    Game game;
    auto& storages = Rules<StoragesModule>();
    const size_t mail = Mail();
    const int own = storages.RegisterStorage(4);
    storages.Add(own, "res_wood", 5);
    // The record says that the chest was opened before, yet it still names a storage, here one
    // that holds 5 wood. It must be in place before the chest is spawned under the same id.
    const auto record = std::make_shared<IslandObject>(
        IslandObject{.Id = 9001, .IsAlive = true, .InventoryId = own, .AlreadyInteracted = true});
    Rules<IslandObjectsModule>().UpdateObjectInfo("HomeLocation", 9001, record, false);

    game.LookAt(Place("chest_cargo", 9001, {0, 0, 2.5f}));
    ASSERT_TRUE(*AbstractInteraction::CurrentSelected);
    game.Press(Key::E);
    // As long as the emptying of a new mail chest may take, so an opening wrongly run again would
    // show in the storage or in the mail.
    game.Seconds(8);
    EXPECT_FALSE(storages.IsEmpty(own));
    EXPECT_EQ(Mail(), mail);
    EXPECT_EQ(Rules<IslandObjectsModule>().GetIslandObjectInfo("HomeLocation", 9001)->InventoryId, -1);
}

} // namespace
} // namespace mt::test
