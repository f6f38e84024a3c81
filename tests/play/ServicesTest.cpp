/*
 * Plays signing in and the reminders through the game's own controls, then checks what is left in
 * the rules and on disk. The sign-in cases go through TapAccount, and where coins are compared the
 * game is first killed and started again, so that the number comes from the stored save. The
 * reminder cases pause the frame loop, which writes the schedule, and read it back with
 * IsScheduled.
 */
#include "actors/stats/SharedLogicPlayerStats.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "host/TessarySharedLogic.h"
#include "kit/dialogs/NoInternetDialog.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/EnergyModule.h"
#include "services/platform/SocialManager.h"
#include "support/Game.h"

namespace mt::test {
namespace {

void TapAccount(Game& game) {
    game.Tap("Menu/Settings");
    game.Tap("Account/Connect");
    game.Seconds(0.4f);
}

void RestartAfterACrash(Game& game) {
    game.Kill();
    game.Restart();
    game.WaitForArrival();
}

// With N coins on the device, the signed-in game earns 7 and holds N + 7. Signing out with Take
// brings back N, signing in with Take brings back N + 7, and signing out with Keep leaves N + 7 on
// the device.
TEST(SignIn, EachSideKeepsItsGameAndBothChoicesHold) {
    Game game;
    const auto coins = [] { return Rules<MoneyModule>().GetMoneyAmount(); };
    const auto onDevice = coins();
    TapAccount(game);
    Shot("signed-in");
    game.Tap("OK");
    game.Seconds(0.4f);
    Shot("settings-signed-in");
    EXPECT_THAT(ClippedLabels(), testing::IsEmpty());

    // Earned since the last save, so only signing out can store it.
    Rules<MoneyModule>().AddMoney(7);
    game.Tap("Sign out");
    game.Tap("Take");
    game.WaitForArrival();
    RestartAfterACrash(game);
    EXPECT_EQ(coins(), onDevice);
    EXPECT_FALSE(SocialManager::ISocial().IsAuthenticated());

    TapAccount(game);
    game.Tap("OK");
    game.Seconds(0.4f);
    Shot("sign-in-choice");
    EXPECT_TRUE(IsTextShown("2/28/2019 9:12 AM UTC")) << "the short date and time of the language";
    game.Tap("Take");
    game.WaitForArrival();
    RestartAfterACrash(game);
    EXPECT_EQ(coins(), onDevice + 7);
    EXPECT_TRUE(SocialManager::ISocial().IsAuthenticated());

    TapAccount(game);
    game.Tap("Keep");
    // Keep needs no wait of its own before the kill, since the restart waits for the arrival
    // itself.
    RestartAfterACrash(game);
    EXPECT_EQ(coins(), onDevice + 7);
    EXPECT_FALSE(SocialManager::ISocial().IsAuthenticated());

    TapAccount(game);
    game.Tap("OK");
    game.Seconds(0.4f);
    game.Tap("Take");
    game.WaitForArrival();
    // The game taken over last must still be playable, down to dying and coming back for free.
    SharedLogicPlayerStats::PlayerStats->Get()->HeroDie();
    game.WaitUntil([] { return bool(FindControl("Free/Button")); });
    game.Tap("Free/Button");
}

TEST(SignIn, TheProfileIsNamedInThePlayersLanguage) {
    Game game({.language = LanguageType::ru});
    TapAccount(game);
    game.Press(Key::Enter);
    game.Seconds(0.4f);
    EXPECT_TRUE(IsTextShown("Локальный профиль"));
}

TEST(SignIn, NeedsTheServer) {
    Game game({.language = LanguageType::ru});
    game.StopServer();
    // Until the lost connection is noticed, the tap would still be handled as if the server were
    // there.
    game.WaitUntil(
        [] { return TessarySharedLogic::Instance()->GetConnectionState() != ServerConnectionState::Connected; });
    TapAccount(game);
    EXPECT_TRUE(Scene::Find<NoInternetDialog>());
    EXPECT_FALSE(SocialManager::ISocial().IsAuthenticated());
    EXPECT_TRUE(TessarySharedLogic::Instance()->CanSave());
    EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
}

TEST(SignIn, ARefusalLeavesSavingOn) {
    struct Refusing : ISocialNetwork {
        // Answers before Authenticate returns, so the refusal arrives while the tap is still being
        // handled.
        void Authenticate(std::function<void(bool)> answer) override { answer(false); }
        void SignOut() override {}
        bool IsAuthenticated() const override { return false; }
        std::string GetId() const override { return {}; }
        std::string GetUserName() const override { return {}; }
        std::string GetAvatarUrl() const override { return {}; }
    };
    Game game;
    SocialManager::Use(std::make_shared<Refusing>());
    TapAccount(game);
    EXPECT_TRUE(IsTextShown("Could not sign in"));
    EXPECT_TRUE(TessarySharedLogic::Instance()->CanSave());
}

bool IsScheduled(std::string_view id) {
    // Reads the file anew at each call. Without a file the answer is false, and the parsing is
    // skipped.
    const auto file = Files::Read(DataFolder::Path() / "notifications.json");
    return file && Json::Parse(AsText(*file), "schedule").Find(id);
}

TEST(Reminders, TheFreeFoodChestIsAnnouncedOnceItHasBeenTaken) {
    Game game;
    game.LeaveFor(1800);
    Frame::SetPaused(true);
    EXPECT_FALSE(IsScheduled("102"));
    Frame::SetPaused(false);

    // The chest, which a video pays for, is the only card of a game without a store.
    game.Tap("Menu/Shop");
    game.Seconds(1);
    game.Tap("ShopAppChestFood/Buy");
    game.Seconds(0.3f);
    game.Tap("Actions/Buy");
    game.Seconds(5);
    EXPECT_TRUE(IsTextShown("Provisions"));
    Frame::SetPaused(true);
    EXPECT_TRUE(IsScheduled("102"));
    Frame::SetPaused(false);
}

TEST(Reminders, LowEnergyIsAnnouncedOnlyWhileAway) {
    Game game;
    ASSERT_TRUE(Rules<EnergyModule>().SpendEnergy(50));
    Frame::SetPaused(true);
    EXPECT_FALSE(IsScheduled("100")) << "a newcomer is left in peace";
    Frame::SetPaused(false);

    game.LeaveFor(1800);
    // Spent again because energy may have come back during the absence.
    Rules<EnergyModule>().SpendEnergy(20);
    // The second round shows that a reminder withdrawn on return is scheduled again by the next
    // pause.
    for (int pause = 0; pause < 2; ++pause) {
        Frame::SetPaused(true);
        EXPECT_TRUE(IsScheduled("100"));
        EXPECT_FALSE(IsScheduled("101"));
        Frame::SetPaused(false);
        EXPECT_FALSE(IsScheduled("100"));
    }

    // Killed while paused, the game gets no resume that could withdraw the reminder, so the new
    // start has to do it.
    Frame::SetPaused(true);
    RestartAfterACrash(game);
    EXPECT_FALSE(IsScheduled("100"));
}

} // namespace
} // namespace mt::test
