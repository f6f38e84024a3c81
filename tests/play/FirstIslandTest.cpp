#include "actors/death/PlayerDeath.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "hud/DeadPopUp.h"
#include "play/Creatures.h"
#include "rules/design/Definitions.h"
#include "rules/player/ExperienceModule.h"
#include "world/map/AreaIsland.h"
#include "world/travel/TravelManager.h"

namespace mt::test {
namespace {

constexpr std::string_view Palmrest = "PalmrestLocation";
constexpr std::string_view Machete = "weapon_machete_iron";
/// Into the smugglers' camp, from the beach where the raft lands.
constexpr Vec3 Camp{7, 0, 36};

/// Fresh from the tutorial, at the level of the first island, with the weapon of its first chest.
Game FreshFromTheTutorial() {
    return Game({.prepare =
                     [](SharedLogicCore& save) {
                         save.Get<ExperienceModule>().AddExp(100);
                         PutOn(save, EquipType::weapon, Machete, 1, 1);
                     },
                 .scene = std::string(Palmrest)});
}

std::vector<Ref<IslandMob>> Deckhands() {
    auto mobs = Scene::FindAll<IslandMob>();
    std::erase_if(mobs,
                  [](const Ref<IslandMob>& mob) { return mob->IsDead || mob->GetMobID() != "mob_pirate_deckhand"; });
    return mobs;
}

Ref<IslandMob> Charging() {
    for (const Ref<IslandMob>& mob : Deckhands())
        if (mob->IsAgressive()) return mob;
    return {};
}

bool OnScreen(const Node& node) {
    const Vec3 point = Camera::Main()->WorldToScreen(node.Position() + Axis::Up);
    const Vec2 size(Screen::Size());
    return point.z > 0 && point.x > 0 && point.y > 0 && point.x < size.x && point.y < size.y;
}

/// Up the path until a deckhand comes for the player, who must be able to see him coming.
IslandMob& WalkIntoTheCamp(Game& game) {
    game.WalkTo(Camp, 1, [] { return static_cast<bool>(Charging()); });
    const Ref<IslandMob> pirate = Charging();
    if (!pirate) throw Error("nobody guards the camp");
    EXPECT_GT(FromPlayer(*pirate), 9) << "a start too near";
    EXPECT_TRUE(OnScreen(pirate->Owner())) << "out of sight";
    return *pirate;
}

/// Swings at the nearest deckhand that has come, until none is left standing.
void FightOff(Game& game) {
    game.Send(InputEvents::KeyDown{Key::Space});
    for (int blows = 0; !Deckhands().empty() && PlayerHealth() > 0; ++blows) {
        ASSERT_LT(blows, 200);
        const auto foes = Deckhands();
        const IslandMob& foe = *std::ranges::min(foes, {}, [](const Ref<IslandMob>& mob) { return FromPlayer(*mob); });
        if (FromPlayer(foe) > 2.2f) game.WalkTo(foe.Owner().Position(), 1.8f, [&] { return FromPlayer(foe) < 2; });
        try {
            game.LookAt(foe.Owner());
        } catch (const Error&) {
            // It moves about as fast as the view turns.
        }
        game.Seconds(0.3f);
    }
    game.Send(InputEvents::KeyUp{Key::Space});
}

// Both deckhands of the camp, one after the other, with what the tutorial gives.
TEST(FirstIsland, ANewcomerCanFightTheCampOff) {
    Game game = FreshFromTheTutorial();
    game.Seconds(10);
    EXPECT_EQ(PlayerHealth(), 100) << "harm at the landing";
    WalkIntoTheCamp(game);
    Shot("palmrest-deckhand-coming");
    FightOff(game);
    EXPECT_TRUE(Deckhands().empty());
    EXPECT_GT(PlayerHealth(), 40);
}

// Strolling on from wherever his last stroll had ended, one drifted over to the other within minutes, and then both
// came at once.
TEST(FirstIsland, TheDeckhandsKeepToTheirPosts) {
    Game game = FreshFromTheTutorial();
    // Near enough to wake both, and out of their sight.
    game.WalkTo({-25, 0, 20}, 2);
    const auto guards = Deckhands();
    ASSERT_EQ(guards.size(), 2u);
    const std::array posts{Flat(guards[0]->Owner().Position()), Flat(guards[1]->Owner().Position())};
    float farthestFromPost = 0, nearestToEachOther = Infinity;
    for (int second = 0; second < 360; ++second) {
        game.Seconds(1);
        for (size_t i = 0; i < posts.size(); ++i)
            farthestFromPost = std::max(farthestFromPost, glm::distance(Flat(guards[i]->Owner().Position()), posts[i]));
        nearestToEachOther =
            std::min(nearestToEachOther, glm::distance(guards[0]->Owner().Position(), guards[1]->Owner().Position()));
    }
    ASSERT_FALSE(Charging()) << "the player was seen";
    EXPECT_LT(farthestFromPost, 4);
    EXPECT_GT(nearestToEachOther, 12) << "within the cry of each other";
}

// At 8 to 12 frames a second, as players run it, a frame is cut to 0.1 s of game time. However long the frames, each
// deckhand's blow lands once, and no more often than his pace allows.
TEST(FirstIsland, EachBlowLandsOnceInLongFrames) {
    for (const int framesPerSecond : {8, 10}) {
        Game game = FreshFromTheTutorial();
        const auto& deckhand = Definitions::Require<MobsDef>("mob_pirate_deckhand");
        game.SetFrameRate(framesPerSecond);
        WalkIntoTheCamp(game);
        const double start = Time::Now();
        float health = PlayerHealth();
        int blows = 0;
        size_t mostAtHand = 0;
        while (Time::Now() - start < 20 && PlayerHealth() > 0) {
            game.Frames(1);
            auto atHand = Deckhands();
            std::erase_if(atHand, [](const Ref<IslandMob>& mob) { return FromPlayer(*mob) > 3; });
            mostAtHand = std::max(mostAtHand, atHand.size());
            const float lost = health - PlayerHealth();
            health = PlayerHealth();
            if (lost == 0) continue;
            EXPECT_LE(lost, deckhand.DMG * static_cast<float>(atHand.size())) << framesPerSecond << " frames a second";
            blows += RoundToInt(lost / deckhand.DMG);
        }
        const double paced = (Time::Now() - start) / deckhand.AttackSpd + 1;
        EXPECT_GE(blows, 5) << framesPerSecond << " frames a second";
        EXPECT_LE(blows, paced * static_cast<double>(mostAtHand)) << framesPerSecond << " frames a second";
    }
}

TEST(FirstIsland, ANewcomerCanRunBackToTheBeach) {
    Game game = FreshFromTheTutorial();
    const IslandMob& pirate = WalkIntoTheCamp(game);
    game.WalkTo(Scene::FindTagged("PlayerSpawn")->Position(), 1);
    EXPECT_GT(FromPlayer(pirate), 4);
    EXPECT_GT(PlayerHealth(), 80);
}

// Killed in the middle of the camp without a fight, he comes back by raft with empty hands, and takes his things back
// to the beach.
TEST(FirstIsland, TheWayBackToTheBodyIsSurvived) {
    Game game = FreshFromTheTutorial();
    WalkIntoTheCamp(game);
    game.WalkTo(Camp, 1, [] { return PlayerHealth() <= 0; });
    game.WaitUntil(SimpleUI::IsLastActiveSibling<DeadPopUp>, 120);
    const Vec3 diedAt = FindPlayer()->Position();
    game.Seconds(0.6f);
    game.Tap("Free/Button");
    game.WaitUntil([] { return Scene::ActiveName() == SceneNames::HomeScene; });
    game.WaitForArrival();
    ASSERT_EQ(Carried(Machete), 0);

    const Vec3 raft = Scene::FindTagged("RaftSpawn")->Position();
    game.WalkTo(raft, 8);
    game.LookAt(raft + Axis::Up);
    game.Press(Key::W, 4);
    game.Tap("Yes");
    game.WaitUntil([] { return Scene::ActiveName() == SceneNames::WorldMap; });
    game.WaitForArrival();
    const Node& island = TravelManager::Instance()->GetIslandByName("region1_palmrest").Owner();
    game.TapAt(Vec2(Camera::Main()->WorldToScreen(island.Position())));
    game.Frames(3);
    game.Tap("Start/Fast");
    game.WaitUntil([] { return IsTextShown("Go ashore"); }, 10);
    game.Tap("Go ashore");
    game.WaitUntil([] { return Scene::ActiveName() == Palmrest; });
    game.WaitForArrival();

    const Ref corpse = Scene::Find<DeadPlayer>();
    ASSERT_TRUE(corpse);
    EXPECT_LT(glm::distance(corpse->Owner().Position(), diedAt), 1);
    game.WalkTo(corpse->Owner());
    OpenByUsing(game, *corpse);
    game.Tap("TakeAll");
    game.Press(Key::Escape);
    game.WalkTo(Scene::FindTagged("PlayerSpawn")->Position(), 1, [] { return PlayerHealth() <= 0; });
    EXPECT_GT(PlayerHealth(), 0);
    EXPECT_TRUE(Carried(Machete) == 1 || Rules<EquipmentModule>().IsWeaponEquiped(Machete));
    EXPECT_FALSE(SimpleUI::IsLastActiveSibling<DeadPopUp>());
}

} // namespace
} // namespace mt::test
