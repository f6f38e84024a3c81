#include "actors/death/PlayerDeath.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "hud/DeadPopUp.h"
#include "play/Creatures.h"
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
