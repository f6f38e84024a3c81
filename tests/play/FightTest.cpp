/*
 * Plays fights with animals and pirates from the first approach to the looting of the body, along
 * with the poses and sounds that go with them. Most tests start on a field and set creatures and
 * walls at offsets from the player, while others use the creatures of a real location. Health is
 * read before a blow and compared after it, often against the design's own figures. Creatures move
 * by themselves, so their actions are awaited with a time limit, and brains are switched off where
 * a body has to stay put.
 */
#include "actors/ai/TraderAI.h"
#include "actors/weapons/AbstractTool.h"
#include "play/Creatures.h"
#include "rules/design/WorldRecords.h"
#include "rules/player/TutorialModule.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt::test {
namespace {

/// Carries the player to so far behind it, to save the walk.
void StandBehind(const Component& creature, float distance) {
    // The offset is in the creature's own space, so negative z is at its back whichever way it
    // faces. The point is then moved to the nearest navigable one, which must exist because the
    // result is dereferenced.
    FindPlayer()->SetPosition(*Navigation::NearestPoint(creature.Owner().ToWorld({0, 0, -distance})) + Axis::Up * 0.2f);
}

// The box is 4 wide, 6 high and 1 deep, and the offset is in the player's space. The collider
// stops bodies and shots, while the cutout of the same size makes path-finding lead round it.
void PlaceWall(Vec3 offset) {
    Resources::Provide("Fixtures/Wall",
                       R"({"components": {"BoxCollider": {"size": [4, 6, 1]}, "NavCutout": {"size": [4, 6, 1]}}})");
    Instantiate("Fixtures/Wall", Pose{FindPlayer()->ToWorld(offset)});
}

/// The sounds that start while it exists.
struct Ear : Tracked {
    Ear() {
        Audio::Started().Add(this, [this](const std::string& sound) { heard.push_back(sound); });
    }
    std::vector<std::string> heard;
};

TEST(Fight, AGoatIsStalkedAndItsCarcassKeepsWhatIsLeftUntilItComesBack) {
    Game game(
        {.prepare = [](SharedLogicCore& save) { PutOn(save, EquipType::fastslot, "firearm_handmade_pistol_iron"); }});
    Ref goat = FirstOfKind("mob_goat");
    game.Press(Key::C);
    game.Frames(2);
    StandBehind(*goat, 4);
    game.WalkTo(goat->Owner(), 2.3f);
    // The loss expected below includes the crit multiplier, which is for a goat that has noticed
    // nothing. If it were alerted already, that figure would be wrong.
    ASSERT_FALSE(IsAlerted(*goat));
    // Only the fast slot was filled, so the weapon in use at this point is the bare hand. The
    // pistol comes into play with the later press of Q.
    const ToolsGameItem& hand = Rules<EquipmentModule>().GetWeaponInfo();
    Strike(game, *goat);
    EXPECT_FLOAT_EQ(goat->Health, 40 - hand.Damage * hand.CritMultiplier);
    const Vec3 struckAt = goat->Owner().Position();
    game.Press(Key::Q);
    game.WaitUntil([&] { return glm::distance(goat->Owner().Position(), struckAt) > 3; }, 3);

    // The second approach needs a calm goat again, as the first blow has made it run.
    game.WaitUntil([&] { return !IsAlerted(*goat); }, 10);
    StandBehind(*goat, 3);
    game.Seconds(0.7f);
    Strike(game, *goat);
    ASSERT_TRUE(goat->IsDead);
    game.Seconds(1);
    const Vec3 diedAt = goat->Owner().Position();
    // Kept as a plain number because it must outlast the body: the last checks use it to show that
    // no record and no storage is left behind.
    const int storage = goat->Owner().Require<BoxInteraction>().Id;
    game.WalkTo(goat->Owner());
    game.Frames(3);
    Shot("carcass");
    OpenByUsing(game, *goat);
    game.Drag("Other/List/View/Content/Cell0", "Pockets/Cell0");
    ASSERT_GT(Carried("food_meat_raw"), 0);
    // Only the meat was taken, so the bones stay in the carcass. Their number is compared again
    // after the restart, when all is taken.
    const int bones = Rules<StoragesModule>().Count(storage, "res_bone");
    ASSERT_GT(bones, 0);

    game.Restart();
    // The restart builds the scene anew, so the goat has to be looked up again before it is used.
    goat = FirstOfKind("mob_goat");
    ASSERT_TRUE(goat->IsDead);
    EXPECT_LT(glm::distance(goat->Owner().Position(), diedAt), 0.1f);
    StandBehind(*goat, 2);
    game.Frames(10);
    OpenByUsing(game, *goat);
    game.Tap("TakeAll");
    EXPECT_EQ(Carried("res_bone"), bones);

    // The window is still open, so the empty storage is in the save.
    game.Restart(21 * 60);
    // A living goat alone would not prove a clean return: the loop below also makes sure that no
    // object on the island still points to the old storage.
    EXPECT_FALSE(FirstOfKind("mob_goat").IsDead);
    for (const auto& [index, record] : Rules<IslandObjectsModule>().GetIslandInfo(Scene::ActiveName())->Objects)
        EXPECT_NE(record->InventoryId, storage) << index;
    EXPECT_FALSE(Rules<StoragesModule>().Contains(storage));
}

TEST(Fight, APirateHearsComesRoundAWallAndLosesToTheSecondWeapon) {
    Game game = GameOnAField([](SharedLogicCore& save) {
        PutOn(save, EquipType::weapon, "weapon_club_wood");
        PutOn(save, EquipType::fastslot, "weapon_cutlass_iron");
    });
    // Stands midway between the player and the pirate, who is placed at 12, so the straight way is
    // barred.
    PlaceWall({0, 0, 6});
    Creature& pirate = PlaceCreature("mob_pirate_deckhand", {0, 0, 12});
    const float health = PlayerHealth();
    // Must exist before the wait, or the sounds of the first blow would be missed.
    const Ear ear;
    float widest = 0;
    game.WaitUntil(
        [&] {
            // The wall reaches from -2 to 2 across, so a pirate who goes round it must pass 2 on
            // one side. The absolute value lets him choose either.
            widest = std::max(widest, std::abs(pirate.Owner().Position().x));
            return FromPlayer(pirate) < 2.5f;
        },
        6);
    EXPECT_GT(widest, 2);
    game.LookAt(pirate.Owner().Position() + Axis::Up * 1.4f);
    game.WaitUntil([&] { return PlayerHealth() < health; }, 2);
    // The blow is heard landing, with the pirate's grunt.
    EXPECT_THAT(ear.heard, testing::IsSupersetOf({"Hit_Universal", "Creatures/PirateHurt"}));
    // Blow by blow, at the pace of the design.
    const MobsDef& deckhand = *Definitions::TryGet<MobsDef>("mob_pirate_deckhand");
    // The next blow is due one AttackSpd after the first. This stops 0.2 s short of it, when only
    // one blow may have told; the 0.4 s further on ends 0.2 s past it, when two must have.
    game.Seconds(deckhand.AttackSpd - 0.2f);
    EXPECT_NEAR(PlayerHealth(), health - deckhand.DMG, 0.5);
    Shot("fight-wind-up");
    game.Seconds(0.4f);
    EXPECT_NEAR(PlayerHealth(), health - 2 * deckhand.DMG, 0.5);

    Strike(game, pirate);
    EXPECT_EQ(pirate.Health, deckhand.HP - 15);
    game.Frames(2);
    Shot("fight-hit");
    game.Press(Key::Q);
    game.Seconds(1);
    // Read afresh after the change of weapon, so that the difference is due to the cutlass alone.
    const float before = pirate.Health;
    Strike(game, pirate);
    EXPECT_EQ(pirate.Health, before - Definitions::Require<ToolsGameItem>("weapon_cutlass_iron").Damage);
    while (!pirate.IsDead) Strike(game, pirate);
    const float left = PlayerHealth();
    game.Seconds(2);
    // Health may rise in these two seconds but not fall: a dead pirate deals no more blows.
    EXPECT_GE(PlayerHealth(), left);
    game.LookAt(pirate.Owner().Position());
    game.Frames(3);
    Shot("fight-won");
    OpenByUsing(game, pirate);
}

TEST(Fight, ARockStopsAShotAndAWornOutGunGivesWayToTheHand) {
    Game game = GameOnAField(Holding("firearm_handmade_pistol_iron", 0.05f));
    PlaceWall({0, 0, 5});
    const Creature& hidden = PlaceCreature("mob_goat", {0, 0, 9});
    const Creature& exposed = PlaceCreature("mob_goat", {9, 0, 0}, 90);
    // Without their brains the goats stay where they were put, one behind the wall and the other
    // out in the open.
    for (const Creature* goat : {&hidden, &exposed}) goat->Owner().Require<CreatureBrain>().SetEnabled(false);
    game.LookAt(hidden.Owner());
    game.Seconds(0.7f);
    game.Press(Key::Space, 0.1f);
    game.Seconds(1.5f);
    // The shot at the wall has left one use. The shot at the exposed goat spends it, and the hand
    // has to take the gun's place.
    ASSERT_EQ(Rules<EquipmentModule>().GetEquip(EquipType::weapon)->Durability(), 1);
    Strike(game, exposed);
    EXPECT_EQ(hidden.Health, 40);
    EXPECT_EQ(exposed.Health, 40 - 32);
    game.Seconds(1.5f);
    EXPECT_EQ(FindPlayer()->GetInChildren<AbstractTool>()->Owner().Name(), EquipmentModule::EmptyWeapon);
}

TEST(Fight, ABoarTurnsTheShortWayBitesAndIsHeardDyingOnce) {
    Game game = GameOnAField(Holding("weapon_sabre_captain"));
    // The boar starts behind the player, heading 340 degrees. The player lies at about 17 degrees
    // from it (0.6 across, 2 ahead), so the short turn is some 37 degrees through zero.
    Creature& boar = PlaceCreature("mob_boar", {-0.6f, 0, -2}, 340);
    const float health = PlayerHealth();
    game.WaitUntil(
        [&] {
            // Checked in each frame of the turn. Forward z is about 0.94 at 340 degrees and 0.96
            // at 17, and stays above 0.8 between them, but the long way round would take it below
            // zero.
            EXPECT_GT(boar.Owner().Forward().z, 0.8f);
            return PlayerHealth() < health;
        },
        3);
    EXPECT_NEAR(PlayerHealth(), health - 9, 0.5);

    while (!boar.IsDead) Strike(game, boar);
    game.Frames(2);
    EXPECT_TRUE(Audio::IsPlaying("Creatures/BoarDeath", boar.Owner()));
    game.Seconds(1.5f);
    OpenByUsing(game, boar);
    game.Tap("TakeAll");
    game.Press(Key::Escape);
    // An emptied body is put away, which shows as the creature being disabled. The checks after it
    // make sure that this neither starts the death cry again nor leaves the body selected.
    game.WaitUntil([&] { return !boar.IsEnabled(); }, 2);
    game.Frames(2);
    EXPECT_FALSE(Audio::IsPlaying("Creatures/BoarDeath", boar.Owner()));
    EXPECT_FALSE(*AbstractInteraction::CurrentSelected);
}

TEST(Fight, ABiteBloodiesTheScreenAndItWashesOffSoon) {
    Game game = GameOnAField();
    PlaceCreature("mob_boar", {0, 0, 2.5f}, 180);
    const Image& blood = HudPart<Image>("Blood");
    EXPECT_EQ(blood.color.a, 0);
    const float health = PlayerHealth();
    // In the frame of the bite.
    game.WaitUntil([&] { return PlayerHealth() < health; }, 3);
    // Compared exactly, so no further frame may run between the wait and this line: the colour
    // fades soon afterwards.
    EXPECT_EQ(blood.color, (Color{1, 0, 0, 1}));
    Shot("hud_blood");
    game.Seconds(0.6f);
    EXPECT_LT(blood.color.a, 0.02f);
}

TEST(Fight, NothingIsHeardDuringTheTutorialAndABodyWithoutARecordIgnoresHits) {
    Game game = GameOnAField();
    Rules<TutorialModule>().SetStep(TutorialStep::MoveControl);
    Creature& boar = PlaceCreature("mob_boar", {0, 0, 5});
    // Instantiated directly instead of through PlaceCreature, so there is no record behind it and
    // the damage must leave it alive.
    auto& unknown = Instantiate<IslandMob>("Mobs/mob_hen", Pose{FindPlayer()->ToWorld({2, 0, 0})});
    unknown.Damage(10, *FindPlayer());
    game.Frames(10);
    EXPECT_FALSE(boar.IsAgressive());
    EXPECT_FALSE(unknown.IsDead);
    Rules<TutorialModule>().SetStep(TutorialStep::Completed);
    game.Frames(3);
    // Shows that the silence before was due to the tutorial: the same boar at the same distance
    // notices the player within three frames once the step is Completed.
    EXPECT_TRUE(boar.IsAgressive());
}

TEST(Fight, AHunterComesOnTimeAndFindsThePlayer) {
    Game game;
    Travel(game, "BlackgullLocation");
    // Leaves the hunter as the only mob that can come for the player during the long wait.
    for (const auto& mob : Scene::FindAll<IslandMob>()) mob->Owner().Destroy();
    game.Seconds(236);
    EXPECT_FALSE(Scene::Find<AggroIslandMob>());
    // Together with the check before it, this places the arrival between 236 and about 241
    // seconds.
    game.WaitUntil([] { return static_cast<bool>(Scene::Find<AggroIslandMob>()); }, 5);
    const Ref hunter = Scene::Find<AggroIslandMob>();
    EXPECT_GT(FromPlayer(*hunter), 50);
    // From more than 50 away to 2.5 within 15 seconds takes at least about 3.2 units a second, so
    // the hunter has to head for the player almost at once.
    game.WaitUntil([&] { return FromPlayer(*hunter) < 2.5f; }, 15);
    game.LookAt(hunter->Owner().Position() + Axis::Up * 1.3f);
    Shot("creature-mob_hunter");
}

TEST(Creatures, CloseUps) {
    Game game = GameOnAField();
    for (const char* id : {"mob_hen", "mob_goat", "mob_boar", "mob_jaguar", "mob_pirate_deckhand", "mob_pirate_gunner",
                           "mob_pirate_captain"}) {
        Creature& creature = PlaceCreature(id, {0, 0, 3}, 145);
        creature.Owner().Require<CreatureBrain>().SetEnabled(false);
        game.Seconds(creature.IsHuman() ? 1.1f : 0.1f);
        EXPECT_EQ(static_cast<bool>(creature.Owner().GetInChildren<AbstractTool>()), creature.IsHuman()) << id;
        game.LookAt(creature.Owner());
        Shot(fmt::format("creature-{}", id));
        // Clears the spot, since the next creature is placed at the same point.
        creature.Owner().Destroy();
    }
}

TEST(Creatures, APirateHasSixWaysToFall) {
    Game game = GameOnAField();
    std::vector<Ref<Animator>> bodies;
    for (int way = 0; way < 6; ++way) {
        // Spreads the six evenly about the middle: way 0 stands at -4.75 and way 5 at 4.75.
        Creature& pirate = PlaceCreature("mob_pirate_deckhand", {(way - 2.5f) * 1.9f, 0, 7}, 180);
        pirate.Owner().Require<CreatureBrain>().SetEnabled(false);
        bodies.push_back(pirate.Owner().Require<Animator>());
    }
    game.Seconds(1.1f);
    for (int way = 0; way < 6; ++way) {
        // Set before the trigger, so that the fall is already chosen when the death begins.
        bodies[way]->SetInt("DeathType", way);
        bodies[way]->SetTrigger("Death");
    }
    game.Seconds(2.5f);
    // A set drops repeats, so its size reaches six only if each DeathType led to a state of its
    // own.
    std::set<std::string_view> falls;
    for (const Ref<Animator>& body : bodies) {
        const int layer = body->LayerIndex("Death");
        EXPECT_TRUE(body->HasTag("Death", layer));
        falls.insert(body->StateName(layer));
        // Each ends lying on the ground, not kneeling or floating above it.
        EXPECT_LT(body->GetBone(Bone::Chest)->Position().y - body->Owner().Position().y, 0.5f)
            << body->StateName(layer);
    }
    EXPECT_EQ(falls.size(), 6u);
    game.LookAt(FindPlayer()->ToWorld({0, 0, 7}));
    Shot("pirate-falls");
}

TEST(Creatures, TheTraderDancesAloneAndWavesToAVisitor) {
    Game game({.scene = "TraderLocation"});
    const Node& trader = Scene::Find<TraderAI>()->Owner();
    const auto& animator = trader.Require<Animator>();
    game.WaitUntil([&] { return animator.StateName() == "Jig"; }, 1);
    game.WalkTo(trader, 4);
    EXPECT_EQ(animator.StateName(), "Wave");
    Shot("creature-trader");
}

} // namespace
} // namespace mt::test
