/*
 * Plays the third-person scene: walking, the limits of the look, striking, the choice of a target
 * for aim assist, and a bot that gives chase. Each test opens its own game first, since the
 * helpers look up the player of the running scene at every call and dereference what they find.
 * Creatures for the aiming cases are placed relative to the body with their brains off, so that
 * distance and order are the test's own choice. After a change to the scene a few frames must run
 * before the target is read.
 */
#include "actors/ai/CreatureBrain.h"
#include "actors/creatures/Creature.h"
#include "actors/player/Player.h"
#include "actors/rig/CharacterMover.h"
#include "actors/thirdperson/PlayerInput.h"
#include "actors/thirdperson/PlayerTargetFinder.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/Navigation.h"
#include "support/Game.h"

namespace mt::test {
namespace {

Game OpenThirdPerson() { return Game({.scene = "Dev/ThirdPerson", .developer = true}); }

Node& Body() { return *FindPlayer(); }

/// Of the look point, seen from the body: positive downward.
float LookPitch() {
    // The sign of y is turned so that down is positive: a point 1 below and 1 away on the level
    // gives 45 degrees, and one above gives a negative angle.
    const Vec3 toTarget = Body().Require<CharacterMover>().GetTargetPos() - Body().Position();
    return Degrees(std::atan2(-toTarget.y, glm::length(Flat(toTarget))));
}

/// A creature that stands still where it is put, so far ahead of the body.
Creature& Place(const std::string& kind, Vec3 ahead, bool aggressive) {
    // The offset is in the body's own axes and is then moved to the nearest navigable point, so
    // the spot can differ a little from what was asked. There must be such a point.
    const Vec3 place = *Navigation::NearestPoint(Body().ToWorld(ahead));
    auto& creature = Instantiate(kind, Pose{place, Quat()}).Require<Creature>();
    auto& brain = creature.Owner().Require<CreatureBrain>();
    // With the brain off the creature stays put. Alert is still called on it, as that is what
    // marks it as an attacker.
    brain.SetEnabled(false);
    if (aggressive) brain.Alert();
    return creature;
}

TEST(ThirdPerson, WalksTurnsItsLookWithinLimitsAndStrikes) {
    Game game = OpenThirdPerson();
    const Vec3 start = Body().Position();
    game.Press(Key::W, 1.5f);
    // Measured along the way the body faces, so that sliding sideways doesn't count as walking.
    EXPECT_GT(glm::dot(Body().Position() - start, Body().Forward()), 1.5f);
    Shot("third_person");

    for (const auto& [movement, limit] : {std::pair{Vec2(0, 400), -10.0f}, std::pair{Vec2(0, -400), 80.0f}}) {
        // Twenty large movements push the look against its stop: 400 ends at 10 degrees above the
        // level, -400 at 80 below.
        for (int i = 0; i < 20; ++i) game.Look(movement);
        EXPECT_NEAR(LookPitch(), limit, 0.5f) << movement.y;
    }

    const Animator& anim = Body().Require<Animator>();
    const int attackLayer = anim.LayerIndex("Attack");
    EXPECT_FALSE(anim.HasTag("Attack", attackLayer));
    // The key is sent down and up separately because the attack is checked while it is held. The
    // wait after its release lets the strike run out.
    game.Send(InputEvents::KeyDown{Key::Space});
    game.Seconds(0.5f);
    EXPECT_TRUE(anim.HasTag("Attack", attackLayer));
    game.Send(InputEvents::KeyUp{Key::Space});
    game.Seconds(1.5f);
    EXPECT_FALSE(anim.HasTag("Attack", attackLayer));
}

TEST(ThirdPerson, AimAssistPrefersAttackersAndNeverSeesThroughTheBorder) {
    Game game = OpenThirdPerson();
    // The scene's own creatures roam; these stand where each case puts them.
    for (const char* name : {"Pirate", "Hen", "Goat"}) Scene::Top().Find(name)->SetActive(false);
    const auto& finder = Body().Require<PlayerTargetFinder>();
    const auto& input = Body().Require<PlayerInput>();

    // Names the creature aimed at. The target node needn't be the creature's own, so the two are
    // matched by their place on the ground, within 0.01. Each call also checks that the input
    // looks at the same target as the finder.
    const auto aimedAt = [&]() -> std::string {
        const Ref<Node> target = finder.GetTargetTrans();
        EXPECT_EQ(target, input.GetLookTarget());
        if (!target) return "nothing";
        for (const Ref<Creature>& creature : Scene::FindAll<Creature>())
            if (glm::distance(Flat(creature->Owner().Position()), Flat(target->Position())) < 0.01f)
                return creature->Owner().Name();
        return "elsewhere";
    };

    struct Standing {
        const char* name;
        Vec3 ahead;
        bool aggressive;
    };
    // The creatures are placed in the order given, and the outcome depends on it. An attacker 9
    // ahead and a harmless one about 4 away give the attacker if it was placed first, and the
    // harmless one if that was.
    struct Case {
        const char* rule;
        std::vector<Standing> inListOrder;
        std::string chosen;
    };
    const Case cases[] = {
        {"an attacker outranks a nearer harmless one after it",
         {{"A", {0, 0, 9}, true}, {"H", {0.5f, 0, 4}, false}},
         "A"},
        {"a harmless one keeps its place from a farther attacker",
         {{"H", {0.5f, 0, 4}, false}, {"A", {0, 0, 9}, true}},
         "H"},
        {"a nearer attacker replaces a harmless one", {{"H", {0, 0, 9}, false}, {"A", {0.5f, 0, 4}, true}}, "A"},
        {"the nearest of two harmless ones", {{"H", {0, 0, 9}, false}, {"G", {0.5f, 0, 5}, false}}, "G"},
        {"nothing behind", {{"H", {0, 0, -5}, false}}, "nothing"},
    };

    EXPECT_FALSE(finder.IsActive());
    game.Tap("Aiming");
    ASSERT_TRUE(finder.IsActive());
    for (const Case& test : cases) {
        std::vector<Ref<Node>> placed;
        for (const auto& [name, ahead, aggressive] : test.inListOrder) {
            const char* kind = aggressive ? "Mobs/mob_pirate_deckhand" : "Mobs/mob_hen";
            placed.push_back(Place(kind, ahead, aggressive).Owner());
            placed.back()->SetName(name);
        }
        // The finder gets two frames to take in the new creatures, and two more after they are
        // destroyed, so that no case sees those of the one before.
        game.Frames(2);
        EXPECT_EQ(aimedAt(), test.chosen) << test.rule;
        for (const Ref<Node>& node : placed) node->Destroy();
        game.Frames(2);
    }

    // The goat behind the palisade is nearer than the hen beyond, but the palisade hides it.
    Scene::Top().Find("Goat")->SetActive(true);
    game.Frames(2);
    EXPECT_EQ(aimedAt(), "nothing");
    Place("Mobs/mob_hen", {-2, 0, 14}, false).Owner().SetName("H");
    game.Frames(2);
    EXPECT_EQ(aimedAt(), "H");

    // The same button switches aiming off again, and the target must go with it.
    game.Tap("Aiming");
    EXPECT_FALSE(finder.IsActive());
    EXPECT_EQ(aimedAt(), "nothing");
}

TEST(ThirdPerson, TheBotRunsAfterThePlayer) {
    Game game = OpenThirdPerson();
    const Node& bot = *Scene::Top().Find("Chaser");
    const auto apart = [&] { return glm::distance(Flat(bot.Position()), Flat(Body().Position())); };
    const Vec3 from = bot.Position();
    EXPECT_GT(apart(), 4);
    game.Press(Key::W, 3);
    game.WaitUntil([&] { return apart() < 2.5f; }, 5);
    // The bot has to have covered this ground itself, so a player who merely walks up to it
    // doesn't pass the test.
    EXPECT_GT(glm::distance(Flat(bot.Position()), Flat(from)), 5);
}

} // namespace
} // namespace mt::test
