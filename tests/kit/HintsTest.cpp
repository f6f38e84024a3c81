/*
 * Checks the item hints and the modal blocker in a running game, mostly on the bare scene from
 * HudTest.h. Hints are raised in two ways: by holding a finger on a HUD slot, which tests the
 * timing, and by calling ShowFor, which tests place and text without any wait. The blocker is
 * tested with keys as well as with the pointer, since it has to stop both.
 */
#include "actors/input/CustomButton.h"
#include "engine/platform/Screen.h"
#include "kit/HudTest.h"
#include "kit/hints/ModalBlockerUI.h"
#include "kit/hints/TouchHandlers.h"

namespace mt::test {
namespace {

bool IsHintShown() { return static_cast<bool>(Scene::Find<HintView>()); }

TEST(Hints, ShowOnlyWhileAnItemIsHeldLongEnough) {
    Game game = GameOnBareGround();
    // The handler is given its item by hand, so the test does not depend on what the player
    // carries.
    HudNode("Actions/FastSlot").Add<HintTouchHandler>().Setup(&Definitions::Item("food_banana"));
    const Vec2 slot = game.Aim("FastSlot");
    // Two presses of 0.2 seconds add up to the 0.4 that shows the hint below, so a timer that was
    // not reset on release would be caught in the second round.
    for (int press = 0; press < 2; ++press) {
        game.Send(InputEvents::FingerDown{0, slot});
        game.Seconds(0.2f);
        EXPECT_FALSE(IsHintShown()) << "short presses do not add up";
        game.Send(InputEvents::FingerUp{0});
    }
    game.Send(InputEvents::FingerDown{0, slot});
    game.Seconds(0.4f);
    EXPECT_TRUE(IsTextShown("BANANA") && IsTextShown("\nHunger : "));
    Shot("hint");
    game.Send(InputEvents::FingerMove{0, slot + Vec2(0, 200)});
    EXPECT_FALSE(IsHintShown());
}

TEST(Hints, StayOnTheScreenAndOffTheFingerForEveryItem) {
    Game game = GameOnBareGround({.language = LanguageType::ru});
    const Vec2 screen(Screen::Size());
    for (const std::string& id : Definitions::GetAllGameitemsNames()) {
        // The four corners, 5 units in: there the hint has least room and must open towards the
        // middle without covering the finger.
        for (const Vec2& finger : {Vec2(5), screen - 5.0f, Vec2(5, screen.y - 5), Vec2(screen.x - 5, 5)}) {
            HintView::ShowFor(Definitions::Item(id), finger);
            const Placement place = SimpleUI::Get<HintView>()->Owner().Require<Rect>().Place();
            EXPECT_TRUE(glm::all(glm::greaterThan(place.origin, Vec2(-1)))) << id;
            EXPECT_TRUE(glm::all(glm::lessThan(place.ToScreen(place.size), screen + 1.0f))) << id;
            EXPECT_FALSE(place.Contains(finger)) << id;
        }
        // Looked at once per item, with the hint where the last corner left it.
        EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
    }
}

TEST(Hints, GiveTheAttackSpeedAsTheEquipmentPanelDoes) {
    // 1 / 0.8 is 1.25 to the last bit: a rounding to even would read 1.2.
    Game game({.prepare = [](SharedLogicCore& save) { PutOn(save, EquipType::weapon, "tool_pickaxe_copper"); }});
    game.Press(Key::I);
    game.Frames(2);
    EXPECT_TRUE(IsTextShown("1.3"));
    // The panel is closed first, so that the next text comes from the hint.
    game.Press(Key::Escape);
    HintView::ShowFor(Definitions::Item("tool_pickaxe_copper"), Vec2(5));
    game.Frames(1);
    EXPECT_TRUE(IsTextShown(" : 1.3"));
}

TEST(Blocker, LetsFingersAndKeysThroughItsHoleAlone) {
    Game game = GameOnBareGround();
    const auto presses = [&](Key key, std::string_view button) {
        game.Send(InputEvents::KeyDown{key});
        // Read between the key's press and its release, while the button is held.
        const bool pressed = CustomButton::Named(button).GetButton();
        game.Send(InputEvents::KeyUp{key});
        return pressed;
    };
    auto& blocker = SimpleUI::Show<ModalBlockerUI>();
    // The hole is laid over the Sneak button. Key C, which works "Sit", gets through, while Space
    // and the aiming area stay blocked.
    blocker.ActivateHole(HudPart<Rect>("Actions/Sneak"));
    Shot("blocker");
    EXPECT_TRUE(presses(Key::C, "Sit"));
    EXPECT_FALSE(presses(Key::Space, "Fire1"));
    EXPECT_FALSE(Pointers::Reaches(HudNode("Actions/Aiming")));

    blocker.DeactivateHole();
    EXPECT_FALSE(presses(Key::C, "Sit"));
    SimpleUI::Hide<ModalBlockerUI>();
    // The same key that was refused above works once the blocker is gone, so it was the blocker
    // that stopped it.
    EXPECT_TRUE(presses(Key::Space, "Fire1"));
}

} // namespace
} // namespace mt::test
