#include <random>
#include <thread>

#include "actors/nodes/InteractableIslandObject.h"
#include "actors/player/Player.h"
#include "core/serialization/Serializer.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "host/LocalSaves.h"
#include "rules/economy/MoneyModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/save/ConcreteSLCreater.h"
#include "server/PlayerStore.h"
#include "support/Desktop.h"
#include "support/Game.h"

namespace mt::test {
namespace {

using namespace std::chrono_literals;

constexpr float DegreesPerPixel = 0.15f;

float TurnToNearestPalm() {
    const Ref player = FindPlayer();
    Vec3 nearest(Infinity);
    for (const auto& node : Scene::FindAll<InteractableIslandObject>()) {
        const Vec3 way = Flat(node->Owner().Position() - player->Position());
        if (node->GetId() == "node_palm" && glm::length(way) < glm::length(nearest)) nearest = way;
    }
    return DeltaAngle(player->Angles().y, EulerAngles(LookRotation(nearest)).y);
}

/// The driver only prepares the data folder and reads the outcome. In between, the program itself runs in a window.
TEST(Desktop, TheProgramFellsAPalmByMouseAndKeysAndSavesAsItCloses) {
    Game game({.prepare = [](SharedLogicCore& save) { save.Get<PlayerInventoryModule>().Add("tool_axe_iron", 1); }});
    const int drag = RoundToInt(TurnToNearestPalm() / DegreesPerPixel);
    Preferences::SetFloat("GlobalSettings", 0);
    game.Quit();
    ResetGlobals();
    game.StopServer();
    const auto analytics = DataFolder::Path() / "analytics.jsonl";
    Files::Remove(analytics);

    const VirtualDisplay display;
    // The graphics driver is unloaded before leaks are looked for, and all that it kept would count.
    Process program(display.On(fmt::format(
        "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '{}' --data-dir '{}' --size 960x540 --scene HomeLocation",
        MARROWTIDE_PROGRAM, DataFolder::Path().string())));
    RepeatUntilWritten(analytics, "IslandEnter", Doze);

    // Input that comes while the island loads waits in the window's queue.
    display.Do(fmt::format("mousemove {} 250 mousedown 1 sleep 0.3 mousemove {} 250 sleep 0.3 mouseup 1",
                           480 - drag / 2, 480 - drag / 2 + drag));
    RepeatUntilWritten(analytics, "node_palm",
                       [&] { display.Do("keydown w sleep 0.2 keyup w keydown e sleep 0.3 keyup e"); });
    EXPECT_EQ(program.Terminate(), 0);
    EXPECT_FALSE(FileHas(DataFolder::Path() / "LogFile", "\nError "));
    EXPECT_FALSE(FileHas(DataFolder::Path() / "LogFile", "\nException "));

    game.StartServer();
    game.Restart();
    EXPECT_GT(Rules<PlayerInventoryModule>().Count("res_wood"), 0);
    EXPECT_NE(RoundToInt(TurnToNearestPalm() / DegreesPerPixel), drag) << "the palm is still there";
}

TEST(Desktop, TheWindowShowsTheGamesIcon) {
    const VirtualDisplay display;
    Process program(
        display.On(fmt::format("ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '{}' --data-dir '{}' --size 320x180",
                               MARROWTIDE_PROGRAM, (TemporaryFolder() / "game").string())));
    const auto answer = TemporaryFolder() / "icon.txt";
    RepeatUntilWritten(answer, "Icon (", [&] {
        Doze();
        Process(display.On(fmt::format(
                    "sh -c 'xprop -id $(xdotool search --name ^Marrowtide$ | head -n 1) _NET_WM_ICON > {} 2>&1'",
                    answer.string())))
            .Wait();
    });
    EXPECT_TRUE(FileHas(answer, "Icon (64 x 64)"));
}

/// The game that the next start would load from the data folder.
std::shared_ptr<SharedLogicCore> NextStartsGame() {
    PlayerStore store(DataFolder::Path() / "server.db");
    const Bytes stored = store.LoadSave(*store.PlayerOf(store.Register(PlayerStore::Identity::Device, Device::Id())));
    const auto save = Serializer::Deserialize<StructSaveData>(stored);
    return ConcreteSLCreater::CreateNewSharedLogic(LocalSaves().Load(save.DataByteArray));
}

int Arrivals(SharedLogicCore& game) {
    return game.Get<StatisticModule>().GetStatisticCount(ActionType::Travel, SceneNames::HomeScene);
}

bool IsLastUploadUnanswered(const std::filesystem::path& log) {
    const Bytes bytes = Files::Read(log).value();
    const std::string_view text = AsText(bytes);
    const size_t sent = text.rfind("Sending save");
    return sent != std::string_view::npos && text.find("Save done", sent) == std::string_view::npos;
}

/// Wherever it is: in the pockets, in hand or in the fast slot.
int Held(SharedLogicCore& game, std::string_view item) {
    const auto& equipment = game.Get<EquipmentModule>();
    return game.Get<PlayerInventoryModule>().Count(item) + equipment.IsWeaponEquiped(item) +
           equipment.IsWeaponInFastSlot(item);
}

/// Each arrival on the island is counted in the save, so the count tells one save from an older one. The program is
/// killed at a random moment of its start, its arrival or what follows. Once there, the player swaps his machete with
/// the axe in his fast slot and leaves the window for a moment, over and over: each swap changes the game, and each
/// time the window loses the keyboard the game saves, so that kills land in the middle of saves too. Half the kills
/// come just after a save has begun. MARROWTIDE_KILLS says how many times.
TEST(Desktop, TheProgramKilledAtAnyMomentComesBackToItsLastSave) {
    constexpr int64_t Money = 4321;
    const char* kills = std::getenv("MARROWTIDE_KILLS");
    Game game({.prepare = [](SharedLogicCore& save) {
        save.Get<MoneyModule>().AddMoney(Money - 30);
        save.Get<PlayerInventoryModule>().Add("weapon_machete_iron", 1);
        save.Get<EquipmentModule>().EquipWeapon(PlayerInventoryModule::PlayerInventoryId, 0);
        save.Get<PlayerInventoryModule>().Add("tool_axe_iron", 1);
        save.Get<EquipmentModule>().EquipFastUsageSlot(PlayerInventoryModule::PlayerInventoryId, 0);
    }});
    Preferences::SetFloat("GlobalSettings", 0);
    game.Quit();
    ResetGlobals();
    game.StopServer();
    const auto analytics = DataFolder::Path() / "analytics.jsonl", log = DataFolder::Path() / "LogFile";
    const auto saved = [&] {
        return Occurrences(log, "Sending save") + Occurrences(log, "not need to send save") +
               Occurrences(log, "Try to save without internet");
    };
    // The window has the keyboard while the key goes down, and then the bare screen takes it.
    constexpr std::string_view Swap = "search --class marrowtide windowfocus --sync keydown q sleep 0.1 keyup q";
    constexpr std::string_view Leave = "search --maxdepth 0 --name '' windowfocus";

    const VirtualDisplay display;
    std::mt19937 dice(11);
    int arrivals = Arrivals(*NextStartsGame()), duringUploads = 0;
    for (int kill = 0, count = kills && *kills ? std::stoi(kills) : 4; kill < count; ++kill) {
        SCOPED_TRACE(fmt::format("kill {}", kill));
        Files::Remove(analytics);
        Process program(display.On(fmt::format(
            "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '{}' --data-dir '{}' --size 960x540 --scene HomeLocation",
            MARROWTIDE_PROGRAM, DataFolder::Path().string())));
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::uniform_int_distribution(0, 8000)(dice));
        std::optional<int> savesOnArrival, uploadsOnArrival;
        while (std::chrono::steady_clock::now() < end) {
            if (!savesOnArrival && FileHas(analytics, "IslandEnter")) {
                savesOnArrival = saved();
                uploadsOnArrival = Occurrences(log, "Sending save");
            }
            savesOnArrival ? display.Do(fmt::format("{} sleep 0.1 {}", Swap, Leave)) : Doze();
        }
        if (savesOnArrival && dice() % 2) {
            // The log says that an upload is under way once the save is on the disk.
            const int uploads = Occurrences(log, "Sending save");
            display.Do(fmt::format("{} {}", Swap, Leave));
            for (const auto patience = std::chrono::steady_clock::now() + 1s;
                 Occurrences(log, "Sending save") == uploads && std::chrono::steady_clock::now() < patience;)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(dice)));
        }
        program.Kill();
        const int savesSinceArrival = savesOnArrival ? saved() - *savesOnArrival : 0;
        const bool savedSinceArrival = savesSinceArrival > 0;
        const int uploads = uploadsOnArrival ? Occurrences(log, "Sending save") - *uploadsOnArrival : 0;
        const bool duringUpload = IsLastUploadUnanswered(log);
        duringUploads += duringUpload;

        const auto next = NextStartsGame();
        EXPECT_EQ(next->Get<MoneyModule>().GetMoneyAmount(), Money);
        EXPECT_EQ(next->Get<TutorialModule>().GetStep(), TutorialStep::Completed);
        EXPECT_EQ(Held(*next, "weapon_machete_iron"), 1);
        EXPECT_EQ(Held(*next, "tool_axe_iron"), 1);
        EXPECT_GE(Arrivals(*next), arrivals + (savedSinceArrival ? 1 : 0));
        EXPECT_LE(Arrivals(*next), arrivals + 1);
        EXPECT_FALSE(FileHas(log, "\nError ")) << AsText(*Files::Read(log));
        EXPECT_FALSE(FileHas(log, "\nException "));
        arrivals = Arrivals(*next);
        fmt::print("kill {}: {} saves and {} uploads since arriving{}, {} arrivals\n", kill, savesSinceArrival, uploads,
                   duringUpload ? ", killed during an upload" : "", arrivals);
    }
    fmt::print("{} kills came during an upload\n", duringUploads);
    for (const auto& file : std::filesystem::directory_iterator(DataFolder::Path()))
        EXPECT_FALSE(file.path().extension() == ".tmp") << file.path();
}

} // namespace
} // namespace mt::test
