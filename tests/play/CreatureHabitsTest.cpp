/*
 * Checks how creatures notice, wake, alert one another, die and wander. Most tests put creatures
 * at measured offsets on an open field, with the player crouching where sight matters, and then
 * let game time pass. The last one runs on real scenes and watches the creatures that already live
 * there for a minute.
 */
#include "engine/render/MeshRenderer.h"
#include "play/Creatures.h"
#include "rules/player/StatisticModule.h"

namespace mt::test {
namespace {

// The two frames let the crouch take hold before a creature is placed and can look.
void Crouch(Game& game) {
    game.Press(Key::C);
    game.Frames(2);
}

TEST(CreatureHabits, ACrouchingPlayerIsNoticedOnlyAheadAndNear) {
    Game game = GameOnAField();
    Crouch(game);
    // The pairs enclose the limits of sight for a crouching player: a facing deckhand notices at
    // 11 but not at 13, a facing goat at 9 but not at 11. From behind, a goat misses the player at
    // 5 and notices at 1.2. A yaw of 180 turns the creature back towards the player.
    const struct {
        const char* id;
        float distance;
        bool facing, notices;
    } cases[] = {{"mob_pirate_deckhand", 5, false, false},
                 {"mob_pirate_deckhand", 11, true, true},
                 {"mob_pirate_deckhand", 13, true, false},
                 {"mob_goat", 5, false, false},
                 {"mob_goat", 1.2f, false, true},
                 {"mob_goat", 9, true, true},
                 {"mob_goat", 11, true, false}};
    for (const auto& [id, distance, facing, notices] : cases) {
        const Creature& creature = PlaceCreature(id, {0, 0, distance}, facing ? 180 : 0);
        game.Frames(5);
        // A creature can take a critical hit only while it is unaware, so the expectation is the
        // reverse of notices.
        EXPECT_EQ(creature.CanBeCritical(), !notices) << id << " at " << distance;
        // Removed before the next case, so that it cannot influence the following creature.
        creature.Owner().Destroy();
    }
}

TEST(CreatureHabits, AFarPirateSleepsUntilThePlayerHurtsHim) {
    Game game = GameOnAField();
    Creature& pirate = PlaceCreature("mob_pirate_deckhand", {0, 0, 53});
    Creature& boar = PlaceCreature("mob_boar", {0, 0, -40});
    const Vec3 post = pirate.Owner().Position();
    pirate.Damage(10, boar.Owner());
    game.Seconds(25);
    // Full health after 25 seconds, with the animator off and the post kept, shows that a blow
    // from another creature does not wake him. The player's blow must, and he then has to come
    // from 53 to within 2.5.
    EXPECT_EQ(pirate.Health, Definitions::TryGet<MobsDef>("mob_pirate_deckhand")->HP);
    EXPECT_LT(glm::distance(pirate.Owner().Position(), post), 0.1f);
    EXPECT_FALSE(pirate.Owner().Require<Animator>().IsEnabled());

    pirate.Damage(10, *FindPlayer());
    game.WaitUntil([&] { return FromPlayer(pirate) < 2.5f; }, 15);
}

TEST(CreatureHabits, APirateHearsAFightThatHeCannotSee) {
    Game game = GameOnAField();
    Crouch(game);
    PlaceCreature("mob_pirate_deckhand", {0, 0, 2.5f}, 180);
    // He faces away at 11, and the table above shows a deckhand missing a crouching player from
    // behind even at 5. The alert must therefore come from the fight nearby.
    const Creature& turnedAway = PlaceCreature("mob_pirate_gunner", {0, 0, 11});
    const float health = PlayerHealth();
    game.WaitUntil([&] { return PlayerHealth() < health; }, 4);
    EXPECT_TRUE(IsAlerted(turnedAway));
}

TEST(CreatureHabits, AKillCountsOnceAndTheBodyIsOutlinedUntilItIsEmpty) {
    Game game = GameOnAField();
    Crouch(game);
    const Ref goat = PlaceCreature("mob_goat", {0, 0, 2.2f});
    const auto isOutlined = [&] { return goat->Owner().Require<MeshRenderer>().SharedMaterial()->IsOutlined(); };
    // Looking aside keeps the goat from being selected, so that an outline seen later comes from
    // its death.
    game.LookAt(FindPlayer()->ToWorld({-5, 0, 4}));
    EXPECT_FALSE(isOutlined());
    for (int blow = 0; blow < 2; ++blow) goat->Damage(100, *FindPlayer());
    EXPECT_EQ(Rules<StatisticModule>().GetStatisticCount(ActionType::Kill, "mob_goat"), 1);
    game.Seconds(1);
    EXPECT_TRUE(isOutlined());

    game.LookAt(goat->Owner());
    game.Frames(5);
    ASSERT_TRUE(*AbstractInteraction::CurrentSelected);
    // Selecting the body and looking away again must not clear the outline that marks remaining
    // loot.
    game.LookAt(FindPlayer()->ToWorld({-4, 0, 4}));
    game.Frames(5);
    ASSERT_FALSE(*AbstractInteraction::CurrentSelected);
    EXPECT_TRUE(isOutlined());

    OpenByUsing(game, *goat);
    game.Tap("TakeAll");
    game.Press(Key::Escape);
    game.Seconds(1);
    EXPECT_FALSE(isOutlined());
    game.Seconds(30);
    // A Ref turns false once its object is destroyed, so this is the check that the emptied body
    // has gone.
    EXPECT_FALSE(goat);
}

class OnEachIsland : public testing::TestWithParam<const char*> {};

TEST_P(OnEachIsland, CreaturesWanderOnDryLandAndLeaveTheLandingInPeace) {
    Game game({.scene = GetParam()});
    const auto creatures = Scene::FindAll<IslandMob>();
    ASSERT_FALSE(creatures.empty());
    std::vector<Vec3> posts;
    posts.reserve(creatures.size());
    for (const auto& creature : creatures) posts.push_back(creature->Owner().Position());
    std::vector<float> strayed(creatures.size());
    for (int second = 0; second < 60; ++second) {
        game.Seconds(1);
        for (size_t i = 0; i < creatures.size(); ++i) {
            const Vec3 place = creatures[i]->Owner().Position();
            ASSERT_GT(place.y, 9.5f) << creatures[i]->GetMobID();
            ASSERT_FALSE(second < 15 && creatures[i]->IsAgressive()) << creatures[i]->GetMobID() << " " << second;
            // Keeps the greatest distance from the post, not the last one, so an animal that
            // wandered and came back still counts. Humans are excused from straying at the end.
            strayed[i] = std::max(strayed[i], glm::distance(place, posts[i]));
        }
    }
    for (size_t i = 0; i < creatures.size(); ++i)
        EXPECT_TRUE(creatures[i]->IsHuman() || strayed[i] > 0.5f) << creatures[i]->GetMobID();
}

INSTANTIATE_TEST_SUITE_P(CreatureHabits, OnEachIsland,
                         testing::Values("", "PalmrestLocation", "CopperheadLocation", "IronfangLocation",
                                         "BlackgullLocation", "WreckLocation"));

} // namespace
} // namespace mt::test
