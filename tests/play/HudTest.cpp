/*
 * Checks the display that lies over the running game: the warnings, the buttons, and whether its
 * texts and panels fit windows of different shapes. The save is prepared so that the widgets have
 * something to show, and the game then runs on until they do. Nodes are looked up by their path or
 * control name, so renaming one in the layout breaks these tests. Layout is judged after at least
 * one frame at the new window size.
 */
#include "kit/HudTest.h"

#include "actors/interactions/ChopInteraction.h"
#include "actors/player/FirstPersonControl.h"
#include "actors/player/Player.h"
#include "app/SceneLoader.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"
#include "hud/notifications/NotifControllers.h"
#include "kit/DamageShower.h"
#include "kit/Icons.h"
#include "kit/Notifications.h"
#include "kit/dialogs/Dialog.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/PlayerStatsModule.h"

namespace mt::test {
namespace {

using testing::IsEmpty;

/// So that every widget has something to show.
void WearOut(SharedLogicCore& save) {
    save.Get<MoneyModule>().AddMoney(1250);
    save.Get<ExperienceModule>().AddExp(400);
    save.Get<PlayerStatsModule>().AddThirst(-85);
    save.Get<PlayerStatsModule>().AddHunger(-85);
    // For PutOn the fourth argument is the count and the fifth the share of durability left, so
    // the axe is at 40 percent and the shirt at 10.
    PutOn(save, EquipType::weapon, "tool_axe_stone", 1, 0.4f);
    PutOn(save, EquipType::shirt, "armor_shirt_cloth", 1, 0.1f);
    PutOn(save, EquipType::fastslot, "food_banana", 4);
}

TEST(Hud, ThirstFallsUntilItsWarningShowsAndADrinkClearsIt) {
    Game game({.prepare = [](SharedLogicCore& save) {
        // Just above the mark. One step of thirst takes it from 20.5 to 19.5, and the warning must
        // come with that step and not a later one, which the exact comparison below proves.
        save.Get<PlayerStatsModule>().State.Thirst = 20.5f;
        PutOn(save, EquipType::fastslot, "food_banana");
    }});
    EXPECT_FALSE(IsTextShown("Thirsty"));
    game.WaitUntil([] { return IsTextShown("Thirsty"); });
    EXPECT_EQ(Rules<PlayerStatsModule>().GetThirst(), 19.5f);
    EXPECT_EQ(HudPart<Rect>("Status/Warnings/Thirst").alpha, 1) << "it blinks only at 0";
    EXPECT_FALSE(IsTextShown("Hungry"));
    Shot("hud_thirst");

    // Q uses the fast slot, and the banana there quenches thirst as well.
    game.Press(Key::Q);
    EXPECT_FALSE(IsTextShown("Thirsty"));

    // Takes away more than can be left, so thirst ends at 0, where the warning blinks. An alpha
    // below 0.6 is met only in the dim part of a blink.
    Rules<PlayerStatsModule>().AddThirst(-100);
    game.WaitUntil([] { return IsTextShown("Thirsty") && HudPart<Rect>("Status/Warnings/Thirst").alpha < 0.6f; }, 2);
}

TEST(Hud, ItsButtonsServeThePlayerOfALaterIslandToo) {
    Game game;
    // The second round repeats all checks after another scene has been loaded. A button still
    // bound to the first player would fail there.
    for (int island = 0; island < 2; ++island) {
        game.Press(Key::C);
        EXPECT_EQ(FindPlayer()->Require<FirstPersonControl>().CurrentMoveStyle(),
                  FirstPersonControl::MoveStyle::Crouch);
        EXPECT_TRUE(HudNode("Actions/Sneak/Stand").IsActive());
        game.Tap("Sneak");
        EXPECT_FALSE(HudNode("Actions/Sneak/Stand").IsActive());

        // Holds in the second round too, although the first left the aim raised: the new player
        // starts without it.
        EXPECT_TRUE(HudNode("Aim/Dot").IsActive());
        game.Tap("Aiming");
        EXPECT_TRUE(HudNode("Aim/Seeking").IsActive());

        EXPECT_FALSE(Pointers::Reaches(HudNode("Actions/Interaction")));
        Node& tree = Scene::Find<ChopInteraction>()->Owner();
        // Brings the tree to the player, which saves the walk. With a target in reach the
        // Interaction button takes the place of Action, and gives it back when the tree is gone.
        tree.SetPosition(FindPlayer()->ToWorld({0, 0, 2}));
        game.Frames(2);
        EXPECT_TRUE(Pointers::Reaches(HudNode("Actions/Interaction")));
        EXPECT_FALSE(Pointers::Reaches(HudNode("Actions/Action")));
        EXPECT_THAT(HudPart<Image>("Actions/Interaction/Icon").sprite->Path(), testing::HasSubstr("axe"));
        tree.Destroy();
        game.Frames(2);
        EXPECT_TRUE(Pointers::Reaches(HudNode("Actions/Action")));

        if (island > 0) break;
        SceneLoader::Load(SceneNames::HomeScene);
        game.Frames(2);
        game.WaitForArrival();
    }
}

class HudLook : public testing::TestWithParam<LanguageType> {};

TEST_P(HudLook, FitsEveryWindowShape) {
    Game game({.prepare = WearOut, .language = GetParam()});
    const GameItem& item = Definitions::Item("res_stone");
    Notifications::Notify(Localize("added_key_format", 3, Localize(item.GetNameKey())), LoadIcon(item));
    Rules<PlayerStatsModule>().ProceedCrystalDamage(28);
    DamageShower::Notify(Localize("mob_boar_key"), 60, 100, 12, EnemyType::Aggressive);
    game.Seconds(0.4f);

    // The suffix goes into the picture's name, and the first shape has none. 960 by 720 is 4 to 3,
    // and 1680 by 720 is 21 to 9.
    for (const auto& [shape, size] : {std::pair("", IVec2(1280, 720)), {"_4x3", {960, 720}}, {"_21x9", {1680, 720}}}) {
        Screen::SetSize(size);
        // The labels are laid out for the new size in this frame. Measured before it, they would
        // still have the old one.
        game.Frames(1);
        Shot(fmt::format("hud_{}{}", NameOf(GetParam()), shape));
        EXPECT_THAT(ClippedLabels(), IsEmpty()) << shape;
    }
}

INSTANTIATE_TEST_SUITE_P(Hud, HudLook, testing::Values(LanguageType::en, LanguageType::ru));

/// Where the node and what is inside it are drawn.
ScreenBox Drawn(const Node& node) {
    // Grows to enclose each graphic found. If nothing of the node is visible, it stays as it was
    // constructed.
    ScreenBox box;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        // Either alpha can hide a graphic, the one inherited through the painting or its own, so
        // something fully transparent does not count as covering anything.
        if (!graphic.drawn || painting.tint.a <= 0 || graphic.color.a <= 0 || !graphic.Owner().IsInside(node)) return;
        box = {glm::min(box.min, painting.place.Box().min), glm::max(box.max, painting.place.Box().max)};
    });
    return box;
}

TEST(Hud, AMentorsLineLeavesTheControlsAndTheNoticesInSight) {
    Game game({.prepare = WearOut});
    const GameItem& wood = Definitions::Item("res_wood");
    for (const IVec2& size : {IVec2(1280, 701), IVec2(960, 720), IVec2(1680, 720), IVec2(800, 450)}) {
        game.Resize(size);
        // Sent again for each size, before the dialog opens, so that the notices have something to
        // show beside the mentor's line.
        Notifications::Notify(Localize("added_key_format", 5, Localize(wood.GetNameKey())), LoadIcon(wood));
        Dialog::Show("tutorial_mentor_name2", "quest_water_description", Sprite::Load("Tutorial/amulet"));
        game.Seconds(0.5f);
        const ScreenBox line = Drawn(*Dialog::Current()->Owner().Find("Panel"));
        std::vector<std::string> covered;
        for (const char* part : {"Joystick/Base", "Actions/Action", "Actions/Interaction", "Actions/FastSlot",
                                 "Actions/Aiming", "Small"}) {
            // "Small" is no control but a mark for the small notices, which are found by their
            // controller's type.
            const Ref<Node> node = std::string_view(part) == "Small"
                                       ? Ref<Node>(Scene::Find<SmallLogNotificationsController>()->Owner())
                                       : FindControl(part);
            ASSERT_TRUE(node) << part;
            // Names are gathered first and checked after the loop, so a failure lists all covered
            // parts at once.
            if (line.Overlaps(Drawn(*node))) covered.push_back(part);
        }
        EXPECT_THAT(covered, IsEmpty()) << size.x << "x" << size.y;
        Shot(fmt::format("hud_mentor_{}x{}", size.x, size.y));
        // Closes the dialog, so that the next size starts with a new one.
        game.Press(Key::Enter);
        game.Seconds(0.5f);
    }
}

} // namespace
} // namespace mt::test
