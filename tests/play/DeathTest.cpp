/*
 * Plays the player's death through to the return, and checks what becomes of his belongings. Each
 * test has a jaguar kill a weakened player; most then leave the death window by a key, either for
 * free, leaving a corpse with the belongings, or for a black mark, keeping them. BeKilledByAJaguar
 * has to come before ComeBack, which needs the open window.
 */
#include "actors/death/PlayerDeath.h"
#include "hud/DeadPopUp.h"
#include "play/Creatures.h"
#include "rules/economy/BlackMarkModule.h"

namespace mt::test {
namespace {

constexpr std::string_view Palmrest = "PalmrestLocation";

void BeKilledByAJaguar(Game& game) {
    // Leaves 5 health if the damage is taken in full: from 100, it deals 95. The jaguar can then
    // finish him within the wait below.
    Rules<PlayerStatsModule>().ProceedDamage(PlayerHealth() - 5);
    // The offset follows the player's facing but the heading does not: 180 turns the jaguar
    // towards a player who faces 0.
    PlaceCreature("mob_jaguar", {0, 0, 2.5f}, 180);
    game.WaitUntil(SimpleUI::IsLastActiveSibling<DeadPopUp>, 8);
    game.Seconds(0.6f);
}

/// By the key of one of the window's ways back, whose cap shows on its button.
void ComeBack(Game& game, Key key) {
    for (const auto& [button, cap] : {std::pair("Free/Button", "Enter"), std::pair("Mark/Button", "M")}) {
        // A failed assertion here leaves only this helper, and the test that called it runs on.
        const Ref<KeyCap>& shown = FindControl(button)->Require<KeyBinding>().Cap();
        ASSERT_TRUE(shown && shown->Owner().IsActive() && shown->GetRect().alpha > 0) << button;
        EXPECT_EQ(shown->Owner().Find("Label")->Require<Label>().Text(), cap);
    }
    // Taken before the key, this reference turns false once the old player is destroyed. Without
    // that wait, the arrival could be checked while the dead body's scene still stands.
    const Ref body = FindPlayer();
    game.Press(key);
    game.WaitUntil([&] { return !body; });
    game.WaitForArrival();
}

TEST(Death, TheCorpseHoldsTheBelongingsUntilTheyAreTakenBack) {
    Game game(WithPockets({{"res_wood", 7}}));
    // Walks away from the spawn first, so that a corpse laid at the spawn would not pass for one
    // at the place of death.
    game.Press(Key::W, 1);
    const Vec3 diedAt = FindPlayer()->Position();
    BeKilledByAJaguar(game);
    Shot("death-window");
    ComeBack(game, Key::Enter);
    EXPECT_EQ(Carried("res_wood"), 0);
    EXPECT_GT(PlayerHealth(), 0);

    const Ref corpse = Scene::Find<DeadPlayer>();
    ASSERT_TRUE(corpse);
    EXPECT_LT(glm::distance(corpse->Owner().Position(), diedAt), 0.3f);
    game.WalkTo(corpse->Owner());
    game.Frames(3);
    Shot("corpse");
    OpenByUsing(game, *corpse);
    game.Tap("TakeAll");
    EXPECT_EQ(Carried("res_wood"), 7);
    // Emptying the corpse does not end the record of the death; closing its window does, and the
    // corpse goes too.
    EXPECT_TRUE(Rules<IslandObjectsModule>().GetDieInfo());
    game.Press(Key::Escape);
    game.WaitUntil([&] { return !corpse; }, 2);
    EXPECT_FALSE(Rules<IslandObjectsModule>().GetDieInfo());
}

TEST(Death, AwayFromHomeTheCorpseLastsTenMinutes) {
    Game game(WithPockets({{"res_wood", 7}}));
    Travel(game, Palmrest);
    BeKilledByAJaguar(game);
    ComeBack(game, Key::Escape);
    EXPECT_EQ(Scene::ActiveName(), SceneNames::HomeScene);
    EXPECT_FALSE(Scene::Find<DeadPlayer>());
    Travel(game, Palmrest);
    EXPECT_TRUE(Scene::Find<DeadPlayer>());

    Travel(game, SceneNames::HomeScene);
    // Ten minutes are 600 seconds, so 601 is just past the end. The visit before found the corpse,
    // so its absence afterwards comes from the time.
    game.Restart(601);
    Travel(game, Palmrest);
    EXPECT_FALSE(Scene::Find<DeadPlayer>());
}

TEST(Death, ABlackMarkKeepsEverything) {
    Game game(WithPockets({{"res_wood", 7}}));
    BeKilledByAJaguar(game);
    ComeBack(game, Key::M);
    EXPECT_EQ(Carried("res_wood"), 7);
    // A new game holds one mark, which is spent here; in the next test, the same one and 2 more
    // make 3.
    EXPECT_EQ(Rules<BlackMarkModule>().GetMarksAmount(), 0);
    EXPECT_GT(PlayerHealth(), 0);
    EXPECT_FALSE(Scene::Find<DeadPlayer>());
}

TEST(Death, TheWindowFollowsTheCorpsesTimeAndTheMarks) {
    Game game;
    BeKilledByAJaguar(game);
    const auto shown = [](std::string_view path) { return FindControl(path)->Require<Label>().Text(); };
    const std::string time = shown("Free/Value");
    game.Seconds(1);
    EXPECT_NE(shown("Free/Value"), time);
    ASSERT_TRUE(Rules<BlackMarkModule>().AddMark(2));
    game.Frames(1);
    EXPECT_EQ(shown("Mark/Value"), Localize("Amount_of_Black_Marks_key", 3));
}

} // namespace
} // namespace mt::test
