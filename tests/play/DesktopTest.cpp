#include <csignal>
#include <fstream>
#include <random>
#include <thread>

#include "actors/nodes/InteractableIslandObject.h"
#include "actors/player/Player.h"
#include "core/serialization/Serializer.h"
#include "engine/platform/DataFolder.h"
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

/// The real program, run on the display with the test's data folder, going straight to the island.
std::string OnTheIsland(const VirtualDisplay& display) {
    // The graphics driver is unloaded before leaks are looked for, and all that it kept would count.
    return display.On(fmt::format(
        "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null '{}' --data-dir '{}' --size 960x540 --scene HomeLocation",
        MARROWTIDE_PROGRAM, DataFolder::Path().string()));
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
    Process program(OnTheIsland(display));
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
    const auto swap = [](const Process& program) { return FocusOn(program.Id()) + " keydown q sleep 0.1 keyup q"; };
    constexpr std::string_view Leave = "search --maxdepth 0 --name '' windowfocus";

    const VirtualDisplay display;
    std::mt19937 dice(11);
    int arrivals = Arrivals(*NextStartsGame()), duringUploads = 0;
    for (int kill = 0, count = kills && *kills ? std::stoi(kills) : 4; kill < count; ++kill) {
        SCOPED_TRACE(fmt::format("kill {}", kill));
        Files::Remove(analytics);
        Process program(OnTheIsland(display));
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::uniform_int_distribution(0, 8000)(dice));
        std::optional<int> savesOnArrival, uploadsOnArrival;
        while (std::chrono::steady_clock::now() < end) {
            if (!savesOnArrival && FileHas(analytics, "IslandEnter")) {
                savesOnArrival = saved();
                uploadsOnArrival = Occurrences(log, "Sending save");
            }
            savesOnArrival ? display.Do(fmt::format("{} sleep 0.1 {}", swap(program), Leave)) : Doze();
        }
        if (savesOnArrival && dice() % 2) {
            // The log says that an upload is under way once the save is on the disk.
            const int uploads = Occurrences(log, "Sending save");
            display.Do(fmt::format("{} {}", swap(program), Leave));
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
    // A kill in the middle of replacing a file leaves its draft behind, and the next start clears it: here one of a
    // file that the program does not write again, so that no save of its own takes the draft away.
    Files::Replace(DataFolder::Path() / "serverconfig.json.tmp", AsBytes("a draft that a kill cut short"));
    Files::Remove(analytics);
    Process program(OnTheIsland(display));
    RepeatUntilWritten(analytics, "IslandEnter", Doze);
    EXPECT_EQ(program.Terminate(), 0);
    for (const auto& file : std::filesystem::directory_iterator(DataFolder::Path()))
        EXPECT_FALSE(file.path().extension() == ".tmp") << file.path();
}

/// However it is told to end, the program ends as when its window is closed: it saves what has changed since the last
/// save (here, the arrival on the island), and exits well.
TEST(Desktop, EveryWayThatTheProgramIsEndedSavesLikeAQuit) {
    Game game;
    Preferences::SetFloat("GlobalSettings", 0);
    game.Quit();
    ResetGlobals();
    game.StopServer();
    const auto analytics = DataFolder::Path() / "analytics.jsonl", log = DataFolder::Path() / "LogFile";

    using Ending = std::function<void(Process&, VirtualDisplay&)>;
    const std::pair<std::string_view, Ending> endings[] = {
        {"SIGTERM", [](Process& program, VirtualDisplay&) { program.Send(SIGTERM); }},
        {"SIGINT", [](Process& program, VirtualDisplay&) { program.Send(SIGINT); }},
        {"SIGHUP", [](Process& program, VirtualDisplay&) { program.Send(SIGHUP); }},
        {"its terminal closing", [](Process& program, VirtualDisplay&) { program.CloseTerminal(); }},
        {"its display going away", [](Process&, VirtualDisplay& display) { display.End(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        const int arrivals = Arrivals(*NextStartsGame());
        Files::Remove(analytics);
        VirtualDisplay display;
        Process program(OnTheIsland(display), true);
        try {
            RepeatUntilWritten(analytics, "IslandEnter", Doze);
        } catch (const Error& error) {
            FAIL() << error.what() << "\n" << AsText(Files::Read(log).value_or(Bytes()));
        }
        end(program, display);
        EXPECT_EQ(program.Wait(), 0);
        EXPECT_EQ(Arrivals(*NextStartsGame()), arrivals + 1);
    }
    EXPECT_FALSE(FileHas(log, "\nError ")) << AsText(*Files::Read(log));
    EXPECT_FALSE(FileHas(log, "\nException "));
}

/// From the moment that the program can hear a stop, before its window or its game exist, the stop ends it well.
TEST(Desktop, AStopAsSoonAsTheProgramHearsItEndsItWell) {
    const VirtualDisplay display;
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        Process program(OnTheIsland(display));
        const auto programFile = std::filesystem::path(MARROWTIDE_PROGRAM);
        const auto heard = [&] {
            std::error_code missing;
            const auto running = std::filesystem::read_symlink(fmt::format("/proc/{}/exe", program.Id()), missing);
            return running == programFile && program.Catches(signal);
        };
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!heard() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
        ASSERT_TRUE(heard()) << "the program never catches the signal";
        program.Send(signal);
        EXPECT_EQ(program.Wait(), 0);
    }
}

namespace fs = std::filesystem;

/// A copy of the program and its content as an install lays them out: the program finds its content beside it, and so
/// this one finds what a test damages.
struct InstalledCopy {
    InstalledCopy() {
        fs::create_directories(program.parent_path());
        fs::copy_file(MARROWTIDE_PROGRAM, program);
        Reset();
    }
    /// Undoes the damage of a case before.
    void Reset() const {
        fs::remove_all(content);
        fs::create_directories(content.parent_path());
        fs::copy(SourceFolder() / "assets", content, fs::copy_options::recursive);
        fs::copy_file(MARROWTIDE_CONTENT_LIST, content / "content.list");
    }
    /// Lists the content as it is, as a build would that shipped it so.
    void Ship() const {
        if (Process(fmt::format("'{}' -DCONTENT='{}' -DLIST='{}' -P '{}'", CMAKE_PROGRAM, content.string(),
                                (content / "content.list").string(),
                                (SourceFolder() / "cmake/ContentList.cmake").string()))
                .Wait() != 0)
            throw Error("the content cannot be listed");
    }
    std::string Run(const VirtualDisplay& display, std::string_view language = "en") const {
        return display.On(
            fmt::format("LANGUAGE={} ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 '{}' --data-dir '{}' "
                        "--size 960x540 --scene HomeLocation 2> '{}'",
                        language, program.string(), DataFolder::Path().string(), errors.string()));
    }

    fs::path tree = TemporaryFolder() / "installed", program = tree / "bin/marrowtide",
             content = tree / "share/marrowtide", errors = TemporaryFolder() / "errors";
};

/// The failure box, as the display shows it to the player.
struct Box {
    pid_t id = 0;
    std::string text;

    /// Whether the box's process is still there: one that has ended, and waits only to be reaped, is not.
    bool IsUp() const {
        std::ifstream stat(fmt::format("/proc/{}/stat", id));
        std::string line;
        if (!std::getline(stat, line)) return false;
        const size_t afterName = line.rfind(')');
        return afterName != std::string::npos && afterName + 2 < line.size() && line[afterName + 2] != 'Z';
    }
};

/// Waits for the box with the title, by the name that the display knows it by, and reads what it says from its own
/// command line.
Box FindBox(const VirtualDisplay& display, std::string_view title) {
    const fs::path found = TemporaryFolder() / "box";
    Files::Remove(found);
    Process(display.On(fmt::format("timeout 120 xdotool search --sync --name '^{}$' getwindowpid > '{}'", title,
                                   found.string())))
        .Wait();
    Box box;
    std::ifstream(found) >> box.id;
    if (box.id <= 0) return {};
    std::ifstream line(fmt::format("/proc/{}/cmdline", box.id), std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(line, argument, '\0');) arguments.push_back(argument);
    const auto text = std::ranges::find(arguments, "--text");
    if (text != arguments.end() && std::next(text) != arguments.end()) box.text = *std::next(text);
    // The box's lines are broken to fit it.
    std::ranges::replace(box.text, '\n', ' ');
    return box;
}

constexpr std::string_view BoxTitle = "Marrowtide cannot go on";

/// Presses the box's button until the program has gone: a key that comes before the box has the keyboard is lost.
void Dismiss(const VirtualDisplay& display, Process& running) {
    for (const auto end = std::chrono::steady_clock::now() + 60s;
         !running.HasEnded() && std::chrono::steady_clock::now() < end; Doze())
        Process(display.On(fmt::format(
                    "timeout 10 xdotool search --sync --onlyvisible --name '^{}$' windowfocus key Return", BoxTitle)))
            .Wait();
}

/// A failure that leaves the game nothing to go on with, before its window or behind its loading screen, is told in the
/// system's box in the player's words, which name the file at fault; the program waits for the player to close the box,
/// and then ends with a failed status. Every file of the content that is missing or damaged is found before the window
/// opens, and so before anything is written; one that was shipped so is found by the loader that reads it.
TEST(Desktop, EveryFailureThatStopsTheProgramIsToldInABox) {
    const InstalledCopy installed;
    const auto damage = [&](std::string_view file) {
        return [&, file] { Files::Replace(installed.content / file, AsBytes("{")); };
    };
    const auto remove = [&](std::string_view file) { return [&, file] { fs::remove(installed.content / file); }; };
    std::optional<FolderLock> otherCopy;

    struct Refusal {
        std::string_view name;
        std::function<void()> fail;
        /// What the box says.
        std::string_view told;
        /// Before the game is loaded, nothing may be written; a loaded game quits with its quit save.
        bool beforeTheGame = true;
    };
    const auto reinstall = [](std::string_view file) { return fmt::format("The game's file {} is missing", file); };
    const std::string reinstalls[] = {
        reinstall("Configs/Settings.json"),
        reinstall("Localization/en.json"),
        reinstall("Configs/PrivacyPolicy.json"),
        reinstall("Scenes/HomeLocation.json"),
        reinstall("Singletones/SimpleUI.json"),
        reinstall("Singletones/BannerController.json"),
        reinstall("Scenes/SceneLoader.json"),
        reinstall("Player/Camera.json"),
        reinstall("Singletones/YesNoDialog.json"),
        reinstall("Shaders/Lit.glsl"),
        reinstall("content.list"),
    };
    // A damaged server store is met once the window is up, and ends in the start-up's own dialog (RefusedStartTest).
    const Refusal failures[] = {
        {"a second copy on the data folder", [&] { otherCopy.emplace(DataFolder::Path()); }, "already running"},
        {"a damaged server address", [] { Files::Replace(DataFolder::Path() / "serverconfig.json", AsBytes("{")); },
         "The game server's address in serverconfig.json"},
        {"missing settings", remove("Configs/Settings.json"), reinstalls[0]},
        {"missing texts", remove("Localization/en.json"), reinstalls[1]},
        {"a missing agreement", remove("Configs/PrivacyPolicy.json"), reinstalls[2]},
        {"a damaged scene", damage("Scenes/HomeLocation.json"), reinstalls[3]},
        {"a damaged singleton template", damage("Singletones/SimpleUI.json"), reinstalls[4]},
        {"a damaged banner controller", damage("Singletones/BannerController.json"), reinstalls[5]},
        {"a damaged loading scene", damage("Scenes/SceneLoader.json"), reinstalls[6]},
        {"a damaged camera", damage("Player/Camera.json"), reinstalls[7]},
        {"a damaged dialog", damage("Singletones/YesNoDialog.json"), reinstalls[8]},
        {"a truncated shader",
         [&] {
             fs::resize_file(installed.content / "Shaders/Lit.glsl",
                             fs::file_size(installed.content / "Shaders/Lit.glsl") / 2);
         },
         reinstalls[9]},
        {"a missing list of the content", remove("content.list"), reinstalls[10]},
        {"a scene shipped damaged",
         [&] {
             damage("Scenes/HomeLocation.json")();
             installed.Ship();
         },
         "missing or damaged: Scenes/HomeLocation.json", false},
    };
    const Bytes progress = ToBytes(AsBytes("progress that no server has acknowledged"));
    const VirtualDisplay display;
    for (const auto& [name, fail, told, beforeTheGame] : failures) {
        SCOPED_TRACE(name);
        fs::remove_all(DataFolder::Path());
        installed.Reset();
        otherCopy.reset();
        Files::Replace(DataFolder::Path() / "localData.d", progress);
        fail();
        Process running(installed.Run(display));
        const Box box = FindBox(display, BoxTitle);
        EXPECT_NE(box.id, 0) << "no box";
        EXPECT_THAT(box.text, testing::HasSubstr(told)) << AsText(*Files::Read(installed.errors));
        Dismiss(display, running);
        if (!running.HasEnded()) {
            ADD_FAILURE() << (box.IsUp() ? "the box never closed" : "the program stayed after its box had closed");
            running.Kill();
        }
        EXPECT_EQ(running.Wait(), 1);
        EXPECT_FALSE(box.IsUp()) << "the box outlived the program";
        if (beforeTheGame) {
            EXPECT_EQ(Files::Read(DataFolder::Path() / "localData.d"), progress) << "written over";
        }
    }
}

/// The box is found by its title in the player's language, whatever the language of the machine, and says what is
/// wrong in the same language.
TEST(Desktop, TheBoxSpeaksThePlayersLanguage) {
    const InstalledCopy installed;
    fs::remove(installed.content / "Configs/Settings.json");
    const VirtualDisplay display;
    for (const auto& [language, title, told] : {
             std::tuple<std::string_view, std::string_view, std::string_view>{
                 "ru", "Marrowtide не может продолжить работу", "Файл игры Configs/Settings.json"},
             {"pt", "Marrowtide não pode continuar", "O arquivo Configs/Settings.json do jogo"},
         }) {
        SCOPED_TRACE(language);
        Process running(installed.Run(display, language));
        const Box box = FindBox(display, title);
        EXPECT_THAT(box.text, testing::HasSubstr(told));
        // Only for the picture: the box draws itself a moment after it is there.
        std::this_thread::sleep_for(1s);
        display.Shot(fmt::format("FailureBox-{}", language));
        running.Send(SIGTERM);
        EXPECT_EQ(running.Wait(), 1);
    }
}

/// The box ends as the game does: a stop, the loss of the display or a kill of the game leaves no process behind,
/// whether the box came before the window or from inside the game, which then quits as it would from its window.
TEST(Desktop, TheBoxEndsWithTheProgram) {
    const InstalledCopy installed;
    using Ending = std::function<void(Process&, VirtualDisplay&)>;
    const std::pair<std::string_view, Ending> endings[] = {
        {"SIGTERM", [](Process& program, VirtualDisplay&) { program.Send(SIGTERM); }},
        {"SIGINT", [](Process& program, VirtualDisplay&) { program.Send(SIGINT); }},
        {"SIGHUP", [](Process& program, VirtualDisplay&) { program.Send(SIGHUP); }},
        {"its display going away", [](Process&, VirtualDisplay& display) { display.End(); }},
        {"SIGKILL", [](Process& program, VirtualDisplay&) { program.Send(SIGKILL); }},
    };
    for (const bool inTheGame : {false, true}) {
        installed.Reset();
        if (inTheGame) {
            Files::Replace(installed.content / "Scenes/HomeLocation.json", AsBytes("{"));
            installed.Ship();
        } else {
            fs::remove(installed.content / "Player/Camera.json");
        }
        for (const auto& [name, end] : endings) {
            SCOPED_TRACE(fmt::format("{}, {}", name, inTheGame ? "in the game" : "before the window"));
            VirtualDisplay display;
            Process running(installed.Run(display));
            const Box box = FindBox(display, BoxTitle);
            ASSERT_NE(box.id, 0) << "no box";
            end(running, display);
            EXPECT_EQ(running.Wait(), name == "SIGKILL" ? -1 : 1);
            for (const auto patience = std::chrono::steady_clock::now() + 10s;
                 box.IsUp() && std::chrono::steady_clock::now() < patience;)
                Doze();
            EXPECT_FALSE(box.IsUp()) << "the box was left behind";
        }
    }
}

} // namespace
} // namespace mt::test
