#include <atomic>
#include <thread>

#include "core/patch/BinaryPatchUtility.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "host/HostTest.h"
#include "kit/Notifications.h"
#include "services/platform/SocialManager.h"

namespace mt::test {
namespace {

using enum ResponseStatus;

/// The next start loads the state of the last completed save, whatever happened in between.
class Saving : public HostTest {
protected:
    /// Swallows uploads, or only their replies.
    void LoseUploads(bool afterStoring) {
        game.waitsForServer = false;
        game.Interfere([this, afterStoring](const CmdRequest& request, const GameServer::Serve& serve) {
            if (request.Command != CommandsCodes::SaveData) return std::optional(serve());
            if (afterStoring) serve();
            ++uploads;
            return std::optional<CmdResponse>();
        });
    }

    void SaveAndSeeItArrive(int64_t coins) {
        const int before = uploads;
        SaveWith(coins);
        for (int waited = 0; uploads == before && waited < 20'000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(uploads, before);
    }

    void BreakTheLink() {
        game.waitsForServer = true;
        game.StopServer();
        game.WaitUntil([] { return Host().GetConnectionState() != ServerConnectionState::Connected; });
    }

    void MendTheLink() {
        game.StartServer();
        game.WaitUntil([] { return Host().GetConnectionState() == ServerConnectionState::Connected; });
    }

    void Sign(bool in) {
        Preferences::SetInt(TessarySharedLogic::IsSocialConnected, in);
        Preferences::Save();
        in ? SocialManager::ISocial().Authenticate([](bool) {}) : SocialManager::ISocial().SignOut();
        in ? Host().ProceedSocialConnection() : Host().ProceedSocialSignOut();
        game.Frames(2);
    }

    static std::vector<std::string> Deltas() {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(DataFolder::Path()))
            if (file.path().extension() == ".d") names.push_back(file.path().filename());
        return names;
    }

    std::atomic<int> uploads = 0;
};

TEST_F(Saving, OnlyASaveCounts) {
    Coins() = 1;
    game.LeaveFor(1);
    Coins() = 2;
    EXPECT_EQ(CoinsAfterACrash(), 1);

    // Quitting waits for the server, which then needs no delta.
    Coins() = 3;
    game.Quit();
    Files::Remove(DataFolder::Path() / "localData.d");
    game.Restart();
    EXPECT_EQ(Coins(), 3);
}

TEST_F(Saving, WithTheServerDown) {
    BreakTheLink();
    SaveWith(1);
    SaveWith(2);
    EXPECT_EQ(CoinsAfterACrash(), 2);
    EXPECT_EQ(CoinsAfterACrash(), 2);
}

TEST_F(Saving, DuringAnUploadThatMayOrMayNotArrive) {
    for (const bool stored : {false, true}) {
        LoseUploads(stored);
        SaveAndSeeItArrive(10 + stored);
        SaveWith(20 + stored);
        EXPECT_EQ(CoinsAfterACrash(), 20 + stored);
    }
}

TEST_F(Saving, AfterSeveralRepliesWereLost) {
    for (const auto& [coins, stored] : {std::pair(1, false), {2, true}, {3, false}}) {
        LoseUploads(stored);
        SaveAndSeeItArrive(coins);
        BreakTheLink();
        MendTheLink();
    }
    BreakTheLink();
    SaveWith(4);
    EXPECT_EQ(CoinsAfterACrash(), 4);
    SaveWith(5);
    game.Frames(1);
    EXPECT_THAT(Deltas(), testing::ElementsAre("localData.d"));
}

// An answer that never comes holds back later uploads only for a while: the next save after that goes up, and is the
// one that the server gives back.
TEST_F(Saving, AnUploadLeftUnansweredHoldsBackNoLaterOneForLong) {
    LoseUploads(true);
    SaveAndSeeItArrive(1);
    game.Interfere([this](const CmdRequest& request, const GameServer::Serve& serve) {
        uploads += request.Command == CommandsCodes::SaveData;
        return std::optional(serve());
    });
    SaveWith(2);
    Host().AwaitServer(std::chrono::milliseconds(200));
    EXPECT_EQ(uploads, 1) << "sent while the first may still be answered";
    Clock::Advance(TessarySharedLogic::LongestUploadMilliseconds + 1);
    SaveAndSeeItArrive(3);
    const auto awaited = std::chrono::steady_clock::now();
    Host().AwaitServer(std::chrono::seconds(20));
    EXPECT_LT(std::chrono::steady_clock::now() - awaited, std::chrono::seconds(10))
        << "still waits for the lost answer";
    SaveAndSeeItArrive(4);
    Host().AwaitServer(std::chrono::seconds(20));
    game.Kill();
    for (const std::string& name : Deltas()) Files::Remove(DataFolder::Path() / name);
    game.Interfere({});
    game.waitsForServer = true;
    game.Restart();
    EXPECT_EQ(Coins(), 4);
}

TEST_F(Saving, JustBeforeAnEarlierUploadIsAcknowledged) {
    SaveWith(1);
    SaveWith(2);
    game.Frames(1);
    EXPECT_EQ(CoinsAfterACrash(), 2);
}

TEST_F(Saving, HearingThatAnUploadArrivedTouchesNoFile) {
    // Once with the very state that went up, once with a save made while it was on its way.
    for (const std::vector<int64_t>& saves : {std::vector<int64_t>{1}, {2, 3}}) {
        for (const int64_t coins : saves) SaveWith(coins);
        int steps = 0;
        {
            const FileHook count([&](FileStep, const std::filesystem::path& file) {
                if (file.filename().string().starts_with("localData")) ++steps;
            });
            Host().AwaitServer(std::chrono::seconds(20));
        }
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(CoinsAfterACrash(), saves.back());
    }
}

TEST_F(Saving, WhenUploadsAreRefused) {
    ExpectLoggedError("error in SaveData");
    for (int coins = 1; const ResponseStatus status : {BadSaveData, ServerError, ServerIsBusy}) {
        game.Interfere(Refusing(CommandsCodes::SaveData, status));
        for (int twice = 0; twice < 2; ++twice) {
            SaveWith(++coins);
            game.Frames(1);
        }
        EXPECT_EQ(CoinsAfterACrash(), coins) << NameOf(status);
    }
}

/// As when the disk stops taking saves: the player hears of it once each time that the server stops taking them.
TEST_F(Saving, AServerThatRefusesSavesIsTold) {
    const auto notices = [] {
        return std::ranges::count(*Notifications::Queue, Localize("save_refused_notice"), &NotifSettings::Text);
    };
    // No frame passes, so that the notices wait in their queue to be counted.
    const auto saveAndHear = [](int64_t coins) {
        SaveWith(coins);
        Host().AwaitServer(std::chrono::seconds(20));
    };
    ExpectLoggedError("error in SaveData");
    int64_t coins = 1;
    for (int told = 1; const ResponseStatus status : {BadSaveData, ServerError, ServerIsBusy}) {
        SCOPED_TRACE(NameOf(status));
        game.Interfere(Refusing(CommandsCodes::SaveData, status));
        saveAndHear(++coins);
        saveAndHear(++coins);
        EXPECT_EQ(notices(), told);
        game.Interfere({});
        saveAndHear(++coins);
        EXPECT_EQ(notices(), told++);
    }
}

TEST_F(Saving, WhenTheRepeatOfAnUploadInDoubtIsRefused) {
    LoseUploads(true);
    SaveAndSeeItArrive(1);
    BreakTheLink();
    MendTheLink();
    ExpectLoggedError("error in SaveData");
    game.Interfere(Refusing(CommandsCodes::SaveData, ServerIsBusy));
    for (const int coins : {1, 2}) {
        SaveWith(coins);
        Host().AwaitServer(std::chrono::seconds(20));
    }
    EXPECT_EQ(CoinsAfterACrash(), 2);
}

TEST_F(Saving, WhenTheProcessDiesAtAnyStep) {
    // With an upload in doubt a save writes two files, and the acknowledgement that follows writes and deletes more.
    int64_t coins = 100;
    for (int fatalStep = 0;; ++fatalStep) {
        int steps = 0;
        bool completed = false;
        SaveWith(++coins);
        {
            const IgnoredErrors ignored;
            const FileHook crash([&](FileStep, const std::filesystem::path& file) {
                if (file.filename().string().starts_with("localData") && steps++ >= fatalStep) throw FileError("dead");
            });
            SaveWith(++coins);
            completed = steps <= fatalStep;
            Host().AwaitServer(std::chrono::seconds(20));
        }
        const int64_t loaded = CoinsAfterACrash();
        EXPECT_TRUE(loaded == coins || (!completed && loaded == coins - 1)) << loaded << " at step " << fatalStep;
        if (steps <= fatalStep) break;
    }
    EXPECT_GT(coins, 120);
}

TEST_F(Saving, OnAFullDiskThePreviousStateSurvives) {
    BreakTheLink();
    SaveWith(1);
    ExpectLoggedError("Failed to create locla patch to save the disk is full");
    {
        const FileHook full([](FileStep step, const std::filesystem::path& file) {
            if (step == FileStep::Write && file.filename().string().starts_with("localData"))
                throw FileError("the disk is full");
        });
        SaveWith(2);
    }
    EXPECT_EQ(CoinsAfterACrash(), 1);
}

/// The player hears of it when the disk stops taking saves, once, and again when it stops once more after a save got
/// through.
TEST_F(Saving, ADiskThatStopsTakingSavesIsTold) {
    const auto notices = [] {
        return std::ranges::count(*Notifications::Queue, Localize("save_failed_notice"), &NotifSettings::Text);
    };
    const auto saveOnAFullDisk = [](int64_t coins) {
        const FileHook full([](FileStep step, const std::filesystem::path&) {
            if (step == FileStep::Write) throw FileError("the disk is full");
        });
        SaveWith(coins);
    };
    ExpectLoggedError("the disk is full");
    saveOnAFullDisk(1);
    saveOnAFullDisk(2);
    EXPECT_EQ(notices(), 1);
    SaveWith(3);
    EXPECT_EQ(notices(), 1);
    saveOnAFullDisk(4);
    EXPECT_EQ(notices(), 2);
}

/// The server is sent only what it can give back: the largest state that fits in the answer to a load arrives and comes
/// back, and one byte more stays on this device, which the player hears of once.
TEST_F(Saving, AStateTooLargeToBeLoadedBackStaysOnThisDevice) {
    game.Interfere([this](const CmdRequest& request, const GameServer::Serve& serve) {
        uploads += request.Command == CommandsCodes::SaveData;
        return std::optional(serve());
    });
    const auto notices = [] {
        return std::ranges::count(*Notifications::Queue, Localize("save_too_large_notice"), &NotifSettings::Text);
    };
    // A text of the player's progress, grown until the uploaded save has so many bytes.
    auto& stamps = Rules<IslandObjectsModule>().State.TimeStamps;
    std::string filler(1 << 16, 'x');
    const auto saveSized = [&](int64_t coins, size_t savedBytes) {
        Coins() = coins;
        for (int tries = 0; tries < 10; ++tries) {
            stamps[filler] = 0;
            CurrentGame().UpdateSerializedState();
            const auto size = static_cast<ptrdiff_t>(CurrentGame().SerialisedUserData().size());
            if (size == static_cast<ptrdiff_t>(savedBytes)) break;
            stamps.erase(filler);
            filler.resize(filler.size() + savedBytes - size);
        }
        ASSERT_EQ(CurrentGame().SerialisedUserData().size(), savedBytes);
        Host().Save();
        Host().AwaitServer(std::chrono::seconds(20));
    };
    size_t largest = MaxMessageSize;
    while (!NetworkManager::FitsInALoadAnswer(largest)) --largest;

    saveSized(1, largest);
    EXPECT_EQ(uploads, 1);
    saveSized(2, largest + 1);
    saveSized(3, largest + 1);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(CoinsAfterACrash(), 3);
}

TEST_F(Saving, ADamagedDeltaFallsBackOnTheServer) {
    SaveWith(1);
    game.Frames(1);
    BreakTheLink();
    SaveWith(2);
    Bytes delta = *Files::Read(DataFolder::Path() / "localData.d");
    delta.back() ^= 1;
    Files::Replace(DataFolder::Path() / "localData.d", delta);
    ExpectLoggedError("Save delta was modifed");
    EXPECT_EQ(CoinsAfterACrash(), 1);
}

TEST_F(Saving, TheChoiceBetweenTwoAccountsHolds) {
    // An account with no game takes the device's.
    Coins() = 1;
    Sign(true);
    SaveWith(2);
    EXPECT_EQ(CoinsAfterACrash(), 2);

    Sign(false);
    game.Seconds(0.3f);
    Shot("two-games");
    game.Tap("Take");
    game.WaitForArrival();
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(CoinsAfterACrash(), 1);

    Sign(true);
    LoseUploads(false);
    game.Tap("Keep");
    EXPECT_EQ(CoinsAfterACrash(), 1);
}

TEST_F(Saving, AnUnfinishedSwitchOfAccountsChangesNothing) {
    Coins() = 1;
    ExpectLoggedError("error in LoadData");
    game.Interfere(Refusing(CommandsCodes::LoadData, ServerError));
    Sign(true);
    game.Tap("OK");
    EXPECT_TRUE(Frame::HasQuit());
    EXPECT_EQ(CoinsAfterACrash(), 1);

    // The player leaves without choosing.
    Sign(true);
    Coins() = 2;
    Sign(false);
    game.Aim("Keep");
    EXPECT_EQ(CoinsAfterACrash(), 2);
}

TEST_F(Saving, DecliningToStartOverLeavesItAsItWas) {
    for (const bool couldSave : {true, false}) {
        couldSave ? Host().ResumeSaving() : Host().HoldSaving();
        Host().DeleteSave();
        game.Tap("No");
        game.Seconds(0.6f);
        EXPECT_EQ(Host().CanSave(), couldSave);
    }
}

TEST(LocalDeltas, LeadFromTheirOwnBasesWhileTheseAreSortedAhead) {
    const auto state = [](int fill) { return Bytes(20'000, static_cast<uint8_t>(fill)); };
    /// The state that each delta leads to, by the state that it is made from.
    const auto ends = [&] {
        std::map<int, Bytes> found;
        for (const auto& file : std::filesystem::directory_iterator(DataFolder::Path())) {
            const auto delta = Serializer::Deserialize<SaveDeltaStruct>(*Files::Read(file.path()));
            for (const int base : {1, 2})
                if (delta.AppliesTo(state(base))) found[base] = BinaryPatchUtility::Apply(state(base), delta.Data);
        }
        return found;
    };
    LocalSaves saves;
    saves.Load(state(1));
    // An upload that stays in doubt; the saves come before and after the bases could be sorted.
    saves.OnUploading(state(2));
    for (const int newest : {3, 4}) {
        ASSERT_TRUE(saves.Save(state(newest)));
        EXPECT_EQ(ends(), (std::map<int, Bytes>{{1, state(newest)}, {2, state(newest)}}));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

} // namespace mt::test
