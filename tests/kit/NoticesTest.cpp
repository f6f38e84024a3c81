/*
 * Checks the order and timing in which queued notices come up, which screens silence or delay
 * them, and what the rules put into the queue. Notices enter directly, through the screen port or
 * through events and changes of the rules. The tests then read either the queue, for what has yet
 * to be shown, or the views in the scene, for what the player sees. A read of the queue has to
 * come before the frames that would empty it.
 */
#include "actors/player/Player.h"
#include "actors/stats/DamageReceiver.h"
#include "app/SceneLoader.h"
#include "hud/HUDView.h"
#include "kit/HudTest.h"
#include "kit/NotificationView.h"
#include "kit/Notifications.h"
#include "kit/dialogs/WaitingPopUp.h"
#include "kit/hints/HintView.h"
#include "rules/Ports.h"
#include "rules/design/Definitions.h"
#include "rules/design/ShopRecords.h"
#include "rules/player/ExperienceModule.h"
#include "rules/quests/QuestModule.h"
#include "screens/shop/SpecialOffers.h"
#include "services/localization/GameLocalization.h"
#include "world/travel/EnergyWidgets.h"

namespace mt::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Collects the texts of the views that are showing, in the order in which the scene finds them,
// and skips views that exist but are idle. Several tests compare the whole list, so a notice too
// many fails them as well.
std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const Ref<NotificationView>& view : Scene::FindAll<NotificationView>())
        if (view->IsShowing()) texts.push_back(view->Owner().GetInChildren<Label>()->Text());
    return texts;
}

class NoticesTest : public testing::Test {
protected:
    // Waits out whatever the start of the game has to say. An empty queue alone is not enough, as
    // its last notice may still be on the screen and would turn up in the lists the tests compare.
    NoticesTest() {
        game.WaitUntil([] { return Notifications::Queue->empty() && Notices().empty(); });
    }

    Game game = GameOnBareGround();
};

TEST_F(NoticesTest, ComeInOrderASecondApartAndOnOneChannelAtATime) {
    Notifications::Notify("one");
    Notifications::Notify("two");
    Notifications::Add({.Text = "big", .NotifType = NotifType::Big});
    Notifications::Notify("three");
    // Just under a second in, the second notice must not be there yet.
    game.Seconds(0.9f);
    EXPECT_THAT(Notices(), ElementsAre("one"));
    // At 2.3 s another second has gone by since "two" was due, yet the big notice has not joined:
    // it waits until the ordinary ones have left. "three" in turn waits for the big one to go.
    game.Seconds(1.4f);
    EXPECT_THAT(Notices(), ElementsAre("one", "two"));
    game.WaitUntil([] { return IsTextShown("big"); });
    EXPECT_THAT(Notices(), ElementsAre("big"));
    game.WaitUntil([] { return IsTextShown("three"); });
    EXPECT_THAT(Notices(), ElementsAre("three"));
}

TEST_F(NoticesTest, AWindowCancelsThoseShownAndTheRestWaitForIt) {
    Notifications::Notify("one");
    Notifications::Notify("two");
    // Long enough for "one" to come up, and too short for "two", which is still queued when the
    // window opens.
    game.Frames(5);
    game.Tap("Settings");
    // Longer than the second between notices, so "two" would have appeared by now if the window
    // did not hold it back.
    game.Seconds(1.5f);
    EXPECT_THAT(Notices(), IsEmpty());
    game.Press(Key::Escape);
    game.Seconds(0.5f);
    // "one" was cancelled, not paused, so it does not return with the HUD.
    EXPECT_THAT(Notices(), ElementsAre("two"));
}

TEST_F(NoticesTest, OutlastTheInventory) {
    // It brings itself to the front, not through the registry.
    Notifications::Notify("one");
    game.Frames(5);
    game.Press(Key::I);
    game.Seconds(0.5f);
    EXPECT_THAT(Notices(), ElementsAre("one"));
}

// What comes up over the island while the player plays on leaves them speaking; an item's hint, like a window the
// player opens, silences them.
TEST_F(NoticesTest, OutlastWhatComesUpByItselfButNotAHint) {
    // Each row names a view, brings it up and says whether a notice already on the screen survives
    // it. The name doubles as the notice's text, so one row's notice cannot be mistaken for
    // another's.
    const struct {
        const char* view;
        std::function<void()> show;
        bool outlasts;
    } cases[] = {
        {"an item's hint",
         [] {
             HintView::ShowFor(Definitions::Item("res_wood"), {400, 400});
         },
         false},
        {"the wait for a purchase", [] { SimpleUI::GetOrCreate<WaitingPopUp>().ShowAndWait(); }, true},
        {"an offer", [] { SpecialOfferUI::Show(Definitions::GetAll<SpecialOfferConfig>().front()); }, true},
        {"the energy refill", EnergyRecovery::Show, true},
    };
    for (const auto& [view, show, outlasts] : cases) {
        SCOPED_TRACE(view);
        Notifications::Notify(view);
        // The view has to meet a notice that is already up; one still in the queue would test
        // something else.
        game.WaitUntil([&] { return IsTextShown(view); });
        show();
        game.Seconds(0.5f);
        EXPECT_EQ(std::ranges::count(Notices(), view), outlasts ? 1 : 0);
        // Closes whatever the row opened, then shows the HUD again and lets the notice run out, so
        // that the next row starts from an empty screen.
        SimpleUI::CloseAll();
        SimpleUI::Show<HUDView>();
        game.WaitUntil([] { return Notices().empty(); });
    }
}

TEST_F(NoticesTest, WhatIsPickedUpGoesUntoldWhileTheInventoryShowsIt) {
    // The two differ in what counts here: only the first is marked as picked up, and only the
    // second leaves the item's name out of its text.
    const ItemNotice pickedUp{.formatKey = "added_key_format", .itemId = "res_wood", .count = 2, .pickedUp = true};
    const ItemNotice mailed{
        .formatKey = "placed_to_mail_storage_key_format", .itemId = "res_wood", .count = 2, .showsName = false};
    game.Press(Key::I);
    game.Seconds(0.5f);
    Ports::Screen->Notify(pickedUp);
    Ports::Screen->Notify(mailed);
    // The notice of the pick-up is dropped at once, not kept for later, while the mailed one waits
    // in the queue as long as the window is open. The check must stop the test on failure, because
    // back() on an empty queue is undefined.
    ASSERT_EQ(Notifications::Queue->size(), 1);
    EXPECT_EQ(Notifications::Queue->back().Text, Localize("placed_to_mail_storage_key_format", 2, ""));
    game.Press(Key::Escape);
    // The mailed notice has to leave the queue first, or the size checked next would count it too.
    game.WaitUntil([] { return Notifications::Queue->empty(); });
    // The very notice that was dropped before is queued now that the inventory is closed, this
    // time with the item's localized name.
    Ports::Screen->Notify(pickedUp);
    ASSERT_EQ(Notifications::Queue->size(), 1);
    EXPECT_EQ(Notifications::Queue->back().Text,
              Localize("added_key_format", 2, Localize(Definitions::Item("res_wood").GetNameKey())));
}

TEST(Notices, OutlastEveryHitAfterTheFirst) {
    Game game;
    Node& player = *FindPlayer();
    // The first hit and all it sets off are over before "one" is queued, so the test sees only
    // what a later hit does to a notice on the screen.
    player.Require<DamageReceiver>().Damage(1, player);
    game.WaitUntil([] { return Notifications::Queue->empty() && Notices().empty(); });
    Notifications::Notify("one");
    game.Frames(5);
    player.Require<DamageReceiver>().Damage(1, player);
    game.Seconds(0.5f);
    // Other notices may stand beside it; only the survival of this one matters.
    EXPECT_THAT(Notices(), Contains("one"));
}

TEST_F(NoticesTest, TellOfLevelsAndBreakagesOnceAlsoOnALaterIsland) {
    // The fixture has already arrived on one island, so this is the second. A listener left over
    // from the first would queue each of the notices below twice.
    SceneLoader::Load("Bare");
    game.Frames(2);
    game.WaitForArrival();
    auto& experience = Rules<ExperienceModule>();
    // The amount is what is missing up to two levels above the present one, so a single gain
    // crosses two levels and has to be told twice.
    experience.AddExp(experience.XpForLevel(experience.GetLvl() + 2) - static_cast<int>(experience.GetXP()));
    PutOn(CurrentGame(), EquipType::weapon, "tool_axe_stone");
    Rules<EquipmentModule>().ProceedInteract(1000);

    std::vector<std::string> queued;
    // No frame has run since the changes, so nothing has been taken out of the queue yet and its
    // order is that of the events.
    for (const NotifSettings& notice : *Notifications::Queue) queued.push_back(notice.Text);
    EXPECT_THAT(queued, ElementsAre("New level!", "New level!", Localize("tool_axe_stone_key") + " has broken "));
}

/// The longest wordings of the notice of a save that the disk refuses fit their line.
TEST_F(NoticesTest, ASaveThatFailsIsToldWholeInEachLanguage) {
    for (const auto& [language, name] : {std::pair{LanguageType::pt, "pt"}, std::pair{LanguageType::ru, "ru"}}) {
        GameLocalization::ChangeLanguage(language);
        const std::string text = Localize("save_failed_notice");
        Notifications::Notify(text);
        game.WaitUntil([&] { return IsTextShown(text); });
        game.Seconds(0.5f);
        Shot(fmt::format("notice_save_failed_{}", name));
        EXPECT_THAT(ClippedLabels(), IsEmpty());
        // The first language's notice must be gone, or it would still hold back or overlap the
        // second one in its picture.
        game.WaitUntil([] { return Notifications::Queue->empty() && Notices().empty(); });
    }
}

TEST_F(NoticesTest, ARewardSumsUpWhatDoesNotFitAndOutlastsItsQuest) {
    // The quest lives only until this lambda returns, while its reward is drawn frames later. The
    // event carries a bare pointer, so whoever shows the reward has to copy what it needs while
    // the event is handled.
    const auto pay = [](ItemCounts items) {
        const Quest quest{.QuestKeyName = "tool_axe_stone_key",
                          .QuestRewardItem = std::move(items),
                          .QuestRewardExp = 70,
                          .QuestRewardMoney = 80};
        Events().PushEvent(QuestRewardTakenEvent{&quest});
    };
    // Of three items only the first is shown, and the other two are summed up as "+2". The second
    // reward has two items, which both fit, so it shows 22 and no sum.
    pay({{"res_stone", 11}, {"res_rope", 22}, {"res_plank", 33}});
    pay({{"res_stone", 11}, {"res_rope", 22}});
    game.Seconds(0.5f);
    Shot("notice_reward");
    EXPECT_TRUE(IsTextShown("11") && IsTextShown("+2"));
    // The number 22 is in both rewards: hidden in the first by the sum, and not yet visible from
    // the second, which waits its turn.
    EXPECT_FALSE(IsTextShown("22"));

    // Nothing of the one that is closed early may cut the next one short.
    game.Tap("Close");
    game.WaitUntil([] { return IsTextShown("22"); }, 1);
    EXPECT_FALSE(IsTextShown("+2") || IsTextShown("+0"));
    // The next reward keeps its full time after the early close: it is still up 3.8 s after it was
    // seen and gone a second later. A timer left over from the first would have ended it sooner.
    game.Seconds(3.8f);
    EXPECT_TRUE(IsTextShown("22"));
    game.Seconds(1);
    EXPECT_FALSE(IsTextShown("22"));
}

} // namespace
} // namespace mt::test
