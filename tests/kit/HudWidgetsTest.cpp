/*
 * Drives the HUD of a game on bare ground. The tests change what the rules hold or call a widget
 * directly, let frames or seconds pass, and then read fill amounts, label texts and node activity
 * back by their HUD paths. The fixture builds a fresh game for each test, so amounts can be
 * checked exactly. The last two tests go through a death and the ways back from it, which may end
 * in another scene.
 */
#include "hud/DeadPopUp.h"
#include "kit/DamageShower.h"
#include "kit/FadeView.h"
#include "kit/HudTest.h"
#include "kit/LongInteractionUI.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/SkillpointsModule.h"
#include "rules/world/IslandObjectsModule.h"

namespace mt::test {
namespace {

class HudWidgets : public testing::Test {
protected:
    static float Fill(std::string_view path) { return HudPart<Image>(path).fillAmount; }

    // Brings up the death pop-up without harming the player: the mark count is set outright, a
    // death is registered, and the pop-up is handed to a fade of 0.1 s as its callback. The half
    // second must outlast that fade, or the buttons would not be there to tap.
    void Die(int marks) {
        Rules<BlackMarkModule>().State.AmountOfMarks = marks;
        Rules<IslandObjectsModule>().RegisterDeath({});
        SimpleUI::Show<FadeView>().Show(0.1f, DeadPopUp::Show, FadeType::FadeIn);
        game.Seconds(0.5f);
    }

    Game game = GameOnBareGround();
};

TEST_F(HudWidgets, AHealthLossLeavesAMarkAndANumberThatIsReused) {
    // From a health of 100 this leaves 59.5. The value label and the floating number both drop the
    // fraction, hence "59" and "-40", while the bar keeps it: 59.5 / 100 = 0.595.
    Rules<PlayerStatsModule>().ProceedCrystalDamage(40.5f);
    game.Seconds(0.2f);
    EXPECT_EQ(HudPart<Label>("Status/Health/Value").Text(), "59");
    EXPECT_TRUE(IsTextShown("-40"));
    EXPECT_LT(Fill("Status/Health/Front"), 0.8f);
    // The trail still stands at the old health while the front is already falling. Only the wait
    // that follows lets it catch up.
    EXPECT_EQ(Fill("Status/Health/Trail"), 1);
    game.Seconds(1.5f);
    EXPECT_NEAR(Fill("Status/Health/Trail"), 0.595f, 0.01f);
    EXPECT_FALSE(IsTextShown("-40"));

    // A new level heals.
    Rules<ExperienceModule>().AddExp(Rules<ExperienceModule>().ExpToNextLvl());
    game.Frames(1);
    // The 40.5 points regained are cut to a whole number just as the loss was.
    EXPECT_TRUE(IsTextShown("+40") && IsTextShown("Lvl. 2"));
    // A loss and a gain have both been shown by now. A node left behind for each would make two
    // children here.
    EXPECT_EQ(HudNode("Status/Health/Front").ChildCount(), 1);
}

TEST_F(HudWidgets, TheFigureShowsFromHalfWear) {
    // One use of the tool is 1 / full of its bar, so the cases can sit one use to either side of a
    // limit. With a durability of 100 they would be 0.51, 0.5, 0.25 and 0.24: exactly half already
    // shows the figure, and exactly a quarter still has the milder colour.
    const float full = static_cast<float>(Definitions::Item("tool_axe_stone").As<IDurabityble>()->GetDurability());
    const struct {
        float left;
        bool shows;
        float green;
    } cases[] = {
        {0.5f + 1 / full, false, 1}, {0.5f, true, 0.66f}, {0.25f, true, 0.66f}, {0.25f - 1 / full, true, 0.2f}};
    for (const auto& [left, shows, green] : cases) {
        PutOn(CurrentGame(), EquipType::weapon, "tool_axe_stone", 1, left);
        game.Frames(1);
        EXPECT_EQ(HudNode("Wear/Figure").IsActive(), shows) << left;
        // The colour is checked in the hidden case too, so it has to be reset to full green there
        // and not merely left out of sight.
        EXPECT_NEAR(HudPart<Image>("Wear/Figure/Weapon").color.g, green, 0.01f) << left;
        EXPECT_NEAR(Fill("Actions/Action/Wear"), left, 0.001f);
    }
}

// Each figure follows a change that the rules make, in the frame after it.
TEST_F(HudWidgets, FiguresShowWhatTheRulesChange) {
    PutOn(CurrentGame(), EquipType::weapon, "tool_axe_stone");
    const int full = Rules<EquipmentModule>().GetEquip(EquipType::weapon)->Durability();
    game.Frames(1);
    // Each row holds a change of the rules and a test of what the HUD then shows. The figures
    // include what a new game starts with: 30 coins and 1204 more make 1234, and one mark and 76
    // more make 77. Wearing off three quarters, rounded down, leaves a little over a quarter: of
    // 50 uses 37 go and 13 stay, a fill of 0.26.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    } cases[] = {
        {"coins", [] { Rules<MoneyModule>().AddMoney(1204); }, [] { return IsTextShown("1234"); }},
        {"black marks", [] { Rules<BlackMarkModule>().AddMark(76); }, [] { return IsTextShown("77"); }},
        {"wear", [full] { Rules<EquipmentModule>().ProceedInteract(full * 3 / 4); },
         [] { return Fill("Actions/Action/Wear") < 0.3f && HudNode("Wear/Figure").IsActive(); }},
        {"hunger", [] { Rules<PlayerStatsModule>().AddHunger(-90); },
         [] { return HudNode("Status/Warnings/Hunger").IsActive(); }},
    };
    for (const auto& [what, change, shown] : cases) {
        SCOPED_TRACE(what);
        // Without this check a figure that was there from the start would pass as the result of
        // the change.
        EXPECT_FALSE(shown());
        change();
        game.Frames(1);
        EXPECT_TRUE(shown());
    }
}

TEST_F(HudWidgets, CoinsAreExactBeyondWhatAFloatHolds) {
    // 16,777,217 is 2^24 + 1, the first whole number that a 32-bit float cannot hold; passing
    // through one would show 16777216. What the player already has is subtracted, so the sum lands
    // exactly on it.
    Rules<MoneyModule>().AddMoney(16'777'217 - static_cast<int>(Rules<MoneyModule>().GetMoneyAmount()));
    game.Frames(1);
    EXPECT_TRUE(IsTextShown("16777217"));
    EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
}

TEST_F(HudWidgets, TheFastSlotIsEatenEmptyByKeyAndByTap) {
    PutOn(CurrentGame(), EquipType::fastslot, "food_banana", 2);
    // The slot was filled directly by the test, so the change is announced by hand before the key
    // is used.
    Events().PushEvent(FastUsageSlotChangeEvent{});
    Rules<PlayerStatsModule>().AddHunger(-50);
    game.Press(Key::Q);
    EXPECT_EQ(HudPart<Label>("Actions/FastSlot/Count").Text(), "1");
    game.Tap("FastSlot");
    EXPECT_FALSE(HudNode("Actions/FastSlot/Count").IsActive());
    EXPECT_FALSE(HudPart<Button>("Actions/FastSlot").IsEnabled());
    // Hunger counts down from 100, so taking 50 away left at most 50, and anything above that
    // comes from the food.
    EXPECT_GT(Rules<PlayerStatsModule>().GetHunger(), 50);
}

TEST_F(HudWidgets, BadgesCountWhatWaits) {
    // A badge that is not live counts as 0 and its text is never parsed, since std::stoi throws on
    // text without a number.
    const auto count = [](std::string_view button) {
        Label& label = HudPart<Label>(fmt::format("Menu/{}/Badge/Count", button));
        return label.IsLive() ? std::stoi(label.Text()) : 0;
    };
    // A badge under an inactive button could not be live, whatever it had to count.
    for (const Ref<Node>& button : HudNode("Menu").Children()) button->SetActive(true);
    // Spending the points first makes the later count of 3 exact and lets the craft badge be seen
    // without anything to tell.
    Rules<SkillpointsModule>().Consume(Rules<SkillpointsModule>().GetPoints());
    game.Frames(3);
    EXPECT_FALSE(HudNode("Menu/Craft/Badge").IsActive());
    EXPECT_GT(count("Quest"), 0) << "a daily reward is due";

    // The shop may have something waiting already, so only the difference counts. Five stones in
    // one mail add 1, not 5.
    const int inShop = count("Shop");
    Rules<SkillpointsModule>().AddPoints(3);
    Rules<MailStorageModule>().AddItem("res_stone", 5, "test", false, MailStorageModule::ThirtyDays);
    game.Frames(1);
    EXPECT_EQ(count("Craft"), 3);
    EXPECT_EQ(count("Shop"), inShop + 1);
}

TEST_F(HudWidgets, TheEnemyPanelGoesAfterAWhileOrWithTheKill) {
    DamageShower::Notify("Boar", 50, 80, 7.9f, EnemyType::Neutral);
    game.Seconds(0.4f);
    EXPECT_TRUE(IsTextShown("Boar") && IsTextShown("-7"));
    // The trail starts from the health before the hit: 50 left and 7.9 lost make 57.9 of 80.
    EXPECT_FLOAT_EQ(Fill("Enemy/Panel/Bar/Trail"), 57.9f / 80);
    game.Seconds(2.7f);
    EXPECT_FALSE(IsTextShown("Boar"));

    // No health left removes the panel by the next frame instead of after its usual time. The
    // second round also has a maximum of 0, by which the bar's share cannot be divided.
    for (const float maxHP : {80.0f, 0.0f}) {
        DamageShower::Notify("Boar", 0, maxHP, 50, EnemyType::Neutral);
        game.Frames(1);
        EXPECT_FALSE(IsTextShown("Boar"));
    }
}

TEST_F(HudWidgets, TheCircleActsOnceUnlessStoppedOrOrphaned) {
    auto& circle = SimpleUI::GetOrCreate<LongInteractionUI>();
    Node& chest = Node::Create("Chest");
    int opened = 0;
    const auto open = [&](float seconds) {
        circle.StartInteraction(
            &chest, [&] { ++opened; }, seconds);
    };
    // The two runs of 0.4 s add up to more than the 0.5 s needed, so progress kept across the stop
    // would open the chest too early.
    open(0.5f);
    game.Seconds(0.4f);
    circle.StopInteraction();
    open(0.5f);
    game.Seconds(0.4f);
    EXPECT_EQ(opened, 0);
    // This ends a full second after the second start, twice the time needed, and the action must
    // still have run only once.
    game.Seconds(0.6f);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(circle.Owner().IsActive());

    open(0);
    game.Frames(2);
    EXPECT_EQ(opened, 2);
    // The chest goes before the circle is full, so the action must not run for an owner that no
    // longer exists.
    open(0.1f);
    chest.Destroy();
    game.Seconds(0.2f);
    EXPECT_EQ(opened, 2);
}

TEST_F(HudWidgets, ARefusedBlackMarkLeavesTheOtherWayBackOpen) {
    Die(0);
    // The last digit depends on how long the pop-up has been up, so the countdown is matched only
    // as far as the tens of seconds.
    EXPECT_TRUE(IsTextShown("00:09:5"));
    game.Tap("Rise again");
    game.Seconds(0.3f);
    EXPECT_EQ(Scene::ActiveName(), "Bare");
    // Without a store, no mark is for sale, and the message says how they are earned.
    game.Tap("Answers/Yes");
    game.Seconds(0.3f);
    // The refusal must not use up the pop-up's one choice: the free way still works and, once its
    // video is skipped, leads home.
    game.Tap("Wake up");
    game.Tap("VideoOverlay/Skip");
    game.WaitForArrival();
    EXPECT_EQ(Scene::ActiveName(), "HomeLocation");
}

TEST_F(HudWidgets, OnlyOneWayBackIsTakenWhenBothAreTappedAtOnce) {
    GameLocalization::ChangeLanguage(LanguageType::ru);
    Die(2);
    Shot("death_ru");
    EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
    // The weapon is put on after the death, to tell the two ways apart afterwards: the mark brings
    // the player back on the same island with the weapon in hand.
    PutOn(CurrentGame(), EquipType::weapon, "tool_axe_stone");
    // Both points are taken before any finger goes down, so the two touches arrive in the same
    // frame and neither button can react before the other is pressed.
    const Vec2 buttons[] = {game.Aim("Mark/Button"), game.Aim("Free/Button")};
    for (const int finger : {0, 1}) Input::Send(InputEvents::FingerDown{finger, buttons[finger]});
    game.Frames(1);
    for (const int finger : {0, 1}) Input::Send(InputEvents::FingerUp{finger});
    game.Frames(2);
    game.WaitForArrival();
    EXPECT_EQ(Scene::ActiveName(), "Bare");
    // Exactly one of the two marks is spent, though both buttons were released together.
    EXPECT_EQ(Rules<BlackMarkModule>().GetMarksAmount(), 1);
    EXPECT_TRUE(Rules<EquipmentModule>().IsWeaponEquiped("tool_axe_stone"));

    Die(1);
    game.Tap("Mark/Button");
    EXPECT_EQ(Rules<BlackMarkModule>().GetMarksAmount(), 0) << "the next death arms the buttons again";
}

} // namespace
} // namespace mt::test
