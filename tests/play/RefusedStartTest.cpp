#include <atomic>
#include <csignal>
#include <map>
#include <thread>

#include "core/HashHelper.h"
#include "core/logic/ModuleRegistry.h"
#include "core/patch/SaveDeltaStruct.h"
#include "core/serialization/Serializer.h"
#include "engine/base/Text.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "host/ServerDialogs.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/economy/MoneyModule.h"
#include "rules/save/ConcreteSLCreater.h"
#include "rules/save/SavesMigrationModule.h"
#include "server/PlayerStore.h"
#include "services/BuildSettings.h"
#include "support/Desktop.h"
#include "support/Game.h"
#include "support/Shot.h"

namespace mt::test {
namespace {

using namespace std::chrono_literals;
using enum CommandsCodes;
using enum ResponseStatus;

/// What the button of the dialog does.
enum class Answer { Quits, OpensTheStoreAndQuits, Reloads, GoesOn };

struct Refusal {
    std::string name;
    /// Done to the data folder of a game that has been played, before the program starts.
    std::function<void(const std::filesystem::path& folder)> damage;
    /// When there is one, the program asks this server rather than its own.
    Game::Interference server;
    /// The server answers with bytes that are no reply at all.
    bool unreadable = false;
    /// The program starts for the first time, with a server of its own elsewhere, on a disk with no room left.
    bool fullDisk = false;
    /// The key of what the dialog says, with {0} for the data folder.
    std::string_view told;
    /// What the dialog tells after that, where it says more, with {} for the path of the server's store.
    std::string_view detail;
    /// The key of what it tells after that, where that is the game's own words.
    std::string_view detailKey;
    std::string_view button;
    /// Where the player answers with a key rather than the button, its name to the display.
    std::string_view key;
    Answer answer = Answer::Quits;
    /// The dialog that the program shows, where it is not one that quits with one button, so that its button can be
    /// found.
    std::function<void()> shows;
    /// Where the delta is kept once the program has gone on; the file itself is then the program's to write.
    std::string keptAs;
    /// The coins that the server holds at the end, where it may be written to; by default those that it held.
    std::function<int64_t()> coins;
    /// The program gets only a short slice of each eighth of a second, as on a slow machine.
    bool slowFrames = false;
    LanguageType language = LanguageType::en;
};

std::ostream& operator<<(std::ostream& out, const Refusal& refusal) { return out << refusal.name; }

Game::Interference Refusing(CommandsCodes command, ResponseStatus status) {
    return [=](const CmdRequest& request, const GameServer::Serve& serve) -> std::optional<CmdResponse> {
        if (request.Command != command) return serve();
        return CmdResponse{.Time = request.Time, .Command = command, .Status = status};
    };
}

/// Answers one command with these data, as if all were well.
Game::Interference Answering(CommandsCodes command, Bytes data) {
    return [=](const CmdRequest& request, const GameServer::Serve& serve) -> std::optional<CmdResponse> {
        if (request.Command != command) return serve();
        return CmdResponse{.Time = request.Time, .Token = request.Token, .Command = command, .Data = data};
    };
}

/// Takes the request, and never answers it.
Game::Interference Ignoring(CommandsCodes command) {
    return [=](const CmdRequest& request, const GameServer::Serve& serve) -> std::optional<CmdResponse> {
        if (request.Command == command) return std::nullopt;
        return serve();
    };
}

/// Rewrites the game that the server holds for this device, as it is stored.
std::function<void(const std::filesystem::path&)> Storing(std::function<Bytes(const Bytes&)> change) {
    return [change = std::move(change)](const std::filesystem::path& folder) {
        PlayerStore store(folder / "server.db");
        const auto player = *store.PlayerOf(store.Register(PlayerStore::Identity::Device, Device::Id()));
        store.StoreSave(player, change(store.LoadSave(player)), 0);
    };
}

/// The same, with the hash made to fit.
std::function<void(const std::filesystem::path&)> StoringGame(std::function<void(SaveMap&)> change) {
    return Storing([change = std::move(change)](const Bytes& stored) {
        auto save = Serializer::Deserialize<StructSaveData>(stored);
        auto states = Serializer::Deserialize<SaveMap>(save.DataByteArray);
        change(states);
        save.DataByteArray = Serializer::Serialize(states);
        save.DataHash = HashHelper::ComputeHash(save.DataByteArray);
        return Serializer::Serialize(save);
    });
}

/// The game that the server holds, or all the bytes of its store where it cannot tell. It is read from a copy, so
/// that looking leaves no trace, and the copy takes the write-ahead log along, which may hold the newest pages.
Bytes StoredSave(const std::filesystem::path& folder, const std::string& device) {
    const Bytes whole = Files::Read(folder / "server.db").value();
    const std::filesystem::path look = TemporaryFolder() / "look";
    std::filesystem::remove_all(look);
    Files::Replace(look / "server.db", whole);
    if (const auto log = Files::Read(folder / "server.db-wal")) Files::Replace(look / "server.db-wal", *log);
    try {
        PlayerStore store(look / "server.db");
        return store.LoadSave(*store.PlayerOf(store.Register(PlayerStore::Identity::Device, device)));
    } catch (const Error&) {
        return whole;
    }
}

int64_t CoinsIn(const Bytes& stored) {
    const auto save = Serializer::Deserialize<StructSaveData>(stored);
    return ConcreteSLCreater::CreateNewSharedLogic(save.DataByteArray)->Get<MoneyModule>().State.AmountOfMoney;
}

/// The deltas in the folder, by name.
std::map<std::string, Bytes> Deltas(const std::filesystem::path& folder) {
    std::map<std::string, Bytes> deltas;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        if (file.path().filename().string().starts_with("localData"))
            deltas[file.path().filename().string()] = Files::Read(file.path()).value();
    return deltas;
}

/// Replaces the deltas with one that leads from what the server holds to a game that its migration cannot read.
void WritingADeltaThatDoesNotPlay(const std::filesystem::path& folder) {
    PlayerStore store(folder / "server.db");
    const auto stored = Serializer::Deserialize<StructSaveData>(
        store.LoadSave(*store.PlayerOf(store.Register(PlayerStore::Identity::Device, Device::Id()))));
    auto states = Serializer::Deserialize<SaveMap>(stored.DataByteArray);
    states[ConcreteSLCreater::Registry().HashOf<SavesMigrationModule>()] = {0xC1};
    for (const auto& [name, bytes] : Deltas(folder)) std::filesystem::remove(folder / name);
    Files::Replace(folder / "localData.d", Serializer::Serialize(SaveDeltaStruct::Between(
                                               stored.DataByteArray, Serializer::Serialize(states))));
}

std::vector<Refusal> Refusals() {
    constexpr std::string_view Trouble = "server_interaction_error_description", Ok = "ok_key",
                               LostGame = "lost_game_description", Silent = "server_silent_detail";
    const auto askToStartAgain = [] { AskToStartAgain(DataFolder::Path().string(), {}); };
    std::vector<Refusal> refusals;
    const std::pair<CommandsCodes, ResponseStatus> refused[] = {
        {DateTimeSync, BadCommand},    {Registration, BadUserData},
        {LoadData, BadSaveData},       {Registration, NoSaveData},
        {Registration, BadNewToken},   {LoadData, ServerError},
        {DateTimeSync, BadAdminToken}, {Registration, ServerIsBusy},
        {LoadData, NetworkError},      {Registration, static_cast<ResponseStatus>(200)},
    };
    for (const auto& [command, status] : refused)
        refusals.push_back({.name = fmt::format("{}Refused{}", NameOf(command), NameOf(status)),
                            .server = Refusing(command, status),
                            .told = Trouble,
                            .button = Ok});
    const std::initializer_list<Refusal> others = {
        {.name = "DateTimeSyncRefusedBadVersion",
         .server = Refusing(DateTimeSync, BadVersion),
         .told = "wrong_version_description",
         .button = "go_store",
         .answer = Answer::OpensTheStoreAndQuits},
        {.name = "LoadDataRefusedBadToken",
         .server = Refusing(LoadData, BadToken),
         .told = "bad_token_description",
         .button = "bad_token_confirmation",
         .answer = Answer::Reloads},
        {.name = "LoadDataRefusedOtherGameStarted",
         .server = Refusing(LoadData, OtherGameStarted),
         .told = "game_in_progress_description",
         .button = "yes_button_key"},
        {.name = "RegistrationRefusedReceiptInProcess",
         .server = Refusing(Registration, ReceiptInProcess),
         .told = "server_save_modified_description",
         .button = "yes_button_key"},
        {.name = "UnreadableReply", .unreadable = true, .told = Trouble, .button = Ok},
        {.name = "StoredSaveWithABadHash",
         .damage = Storing([](const Bytes& stored) {
             auto save = Serializer::Deserialize<StructSaveData>(stored);
             ++save.DataHash;
             return Serializer::Serialize(save);
         }),
         .told = Trouble,
         .button = Ok},
        {.name = "StoredBytesThatAreNoSave",
         .damage = Storing([](const Bytes&) { return ToBytes(AsBytes("not a save")); }),
         .told = Trouble,
         .button = Ok},
        {.name = "StoredSaveFromANewerVersion",
         .damage = StoringGame([](SaveMap& states) {
             states[ConcreteSLCreater::Registry().HashOf<SavesMigrationModule>()] = {0x91, 6};
         }),
         .told = "deprecated_cient_description",
         .button = "go_store",
         .answer = Answer::OpensTheStoreAndQuits},
        {.name = "StoredModuleStateThatDoesNotDecode",
         .damage = StoringGame([](SaveMap& states) {
             states[ConcreteSLCreater::Registry().HashOf<MoneyModule>()] = {0x91, 0xA3, 'o', 'n', 'e'};
         }),
         .told = Trouble,
         .button = Ok},
        {.name = "DamagedServerDatabase",
         .damage =
             [](const std::filesystem::path& folder) {
                 // Its server has stopped, so the whole store is in the file, and no log beside it holds newer pages.
                 ASSERT_FALSE(std::filesystem::exists(folder / "server.db-wal"));
                 Bytes database = Files::Read(folder / "server.db").value();
                 // Past the first page, which holds the schema, so that the file is still a database whose players
                 // cannot be read.
                 std::fill(database.begin() + 4096 + 100, database.begin() + 8000, 0xFF);
                 Files::Replace(folder / "server.db", database);
                 ASSERT_EQ(StoredSave(folder, Device::Id()), database) << "the damage missed the players";
             },
         .told = Trouble,
         .detail = "the player store failed: database disk image is malformed ({})",
         .button = Ok},
        {.name = "EmptyServerDatabase",
         .damage =
             [](const std::filesystem::path& folder) {
                 ASSERT_FALSE(std::filesystem::exists(folder / "server.db-wal"));
                 Files::Replace(folder / "server.db", {});
             },
         .told = Trouble,
         .detail = "the player store {} is empty",
         .button = Ok},
        // The server has nothing for a device that has played, whatever the way in which it says so: the player is
        // asked before anything is written.
        {.name = "LoadDataRefusedNoSaveData",
         .server = Refusing(LoadData, NoSaveData),
         .told = LostGame,
         .button = "Quit",
         .shows = askToStartAgain},
        {.name = "LoadDataAnsweredWithNothing",
         .server = Answering(LoadData, {}),
         .told = LostGame,
         .button = "Quit",
         .shows = askToStartAgain},
        // Data that are nil read as empty; a save that is nil is no save at all.
        {.name = "LoadDataAnsweredWithANilSave", .server = Answering(LoadData, {0xC0}), .told = Trouble, .button = Ok},
        {.name = "NothingStoredForADeviceWithATokenAlone",
         .damage =
             [](const std::filesystem::path& folder) {
                 for (const auto& [name, bytes] : Deltas(folder)) std::filesystem::remove(folder / name);
             },
         .server = Refusing(LoadData, NoSaveData),
         .told = LostGame,
         .button = "Quit",
         .shows = askToStartAgain},
        {.name = "DeviceIdLostWithTheProtectedStore",
         .damage =
             [](const std::filesystem::path& folder) {
                 std::filesystem::remove(folder / "device-id");
                 std::filesystem::remove_all(folder / "protected");
             },
         .server = [](const CmdRequest&, const GameServer::Serve& serve) { return std::optional(serve()); },
         .told = LostGame,
         .button = "Quit",
         .shows = askToStartAgain},
        // Esc is the way out, which keeps what the device holds.
        {.name = "NothingStoredAndEscPressed",
         .server = Refusing(LoadData, NoSaveData),
         .told = LostGame,
         .button = "Quit",
         .key = "Escape",
         .shows = askToStartAgain},
        {.name = "NothingStoredAndANewGameChosen",
         .server = Refusing(LoadData, NoSaveData),
         .told = LostGame,
         .button = "lost_game_new_key",
         .answer = Answer::GoesOn,
         .shows = askToStartAgain,
         .keptAs = "localData.d.old",
         .coins = [] { return ConcreteSLCreater::CreateNewSharedLogic()->Get<MoneyModule>().State.AmountOfMoney; }},
        {.name = "DeltaThatAppliesButDoesNotPlay",
         .damage = WritingADeltaThatDoesNotPlay,
         .told = "damaged_progress_description",
         .button = Ok,
         .answer = Answer::GoesOn,
         .shows = [] { TellDeltasSetAside({DataFolder::Path() / "localData.d.damaged"}); },
         .keptAs = "localData.d.damaged"},
        // A server that takes the connection and then says nothing, or more than the link can carry.
        {.name = "DateTimeSyncNeverAnswered",
         .server = Ignoring(DateTimeSync),
         .told = Trouble,
         .detailKey = Silent,
         .button = Ok},
        {.name = "RegistrationNeverAnswered",
         .server = Ignoring(Registration),
         .told = Trouble,
         .detailKey = Silent,
         .button = Ok},
        {.name = "LoadDataNeverAnswered",
         .server = Ignoring(LoadData),
         .told = Trouble,
         .detailKey = Silent,
         .button = Ok},
        {.name = "LoadDataNeverAnsweredAtALowFrameRate",
         .server = Ignoring(LoadData),
         .told = Trouble,
         .detailKey = Silent,
         .button = Ok,
         .slowFrames = true},
        {.name = "LoadDataAnsweredWithMoreThanTheLinkCarries",
         .server = Answering(LoadData, Bytes(MaxMessageSize, 0x20)),
         .told = Trouble,
         .detailKey = Silent,
         .button = Ok},
        {.name = "LoadDataAnsweredWithMoreThanTheLinkCarriesAtALowFrameRate",
         .server = Answering(LoadData, Bytes(MaxMessageSize, 0x20)),
         .told = Trouble,
         .detailKey = Silent,
         .button = Ok,
         .slowFrames = true},
        {.name = "FullDiskAtTheFirstStart",
         .server = [](const CmdRequest&, const GameServer::Serve& serve) { return std::optional(serve()); },
         .fullDisk = true,
         .told = Trouble,
         .button = Ok},
    };
    refusals.insert(refusals.end(), others);
    for (size_t i = 0; i < refusals.size(); ++i) refusals[i].language = static_cast<LanguageType>(i % 4);
    return refusals;
}

std::filesystem::path Writable(const std::filesystem::path& file, std::string_view text) {
    Files::Replace(file, AsBytes(text));
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

/// What the first dialog said, as the log file has it, where each message ends before its stack; or, where the log file
/// is out of reach, the line of the standard error.
std::string ToldText(const std::filesystem::path& logFile, const std::filesystem::path& errors) {
    const bool inTheLog = std::filesystem::exists(logFile);
    const Bytes bytes = Files::Read(inTheLog ? logFile : errors).value();
    std::string_view text = AsText(bytes);
    constexpr std::string_view Telling = "Told the player: ";
    const size_t told = text.find(Telling);
    if (told == std::string_view::npos) return {};
    text.remove_prefix(told + Telling.size());
    return std::string(text.substr(0, text.find(inTheLog ? "\n Stack: " : "\n")));
}

/// Runs the program until it says that the start-up has stopped, and then answers its dialog with the mouse, as a
/// player would. The program polls the server in its own frames, as the driver does not.
class RefusedStart : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedStart, EndsInItsDialogAndLeavesTheStoredSaveAlone) {
    const Refusal& refusal = GetParam();
    const std::filesystem::path full = TemporaryFolder() / "full";
    Files::MakeFolder(full);
    if (refusal.fullDisk &&
        Process(fmt::format("unshare -m mount -t tmpfs tmpfs '{}' 2>/dev/null", full.string())).Wait() != 0)
        GTEST_SKIP() << "a disk of one's own cannot be mounted here";

    const std::filesystem::path folder = DataFolder::Path(), errors = TemporaryFolder() / "errors";
    Game game({.prepare = [](SharedLogicCore& save) { save.Get<MoneyModule>().AddMoney(4321); },
               .language = refusal.language});
    game.Resize({960, 540});
    if (refusal.shows)
        refusal.shows();
    else
        ShowQuitDialog("server_interaction_error_title", refusal.told, refusal.button);
    const Vec2 button = game.Aim(Localize(refusal.button));
    // How the button looks once its dialog is in place, which the program's own screen is held against.
    const Bitmap inPlace = Picture();
    const IVec2 onScreen(RoundToInt(button.x), 540 - RoundToInt(button.y));
    // A dialog that lists what it kept names the files on lines of their own.
    const std::string told =
        Format(Localize(refusal.told), refusal.keptAs.ends_with(".damaged")
                                           ? fmt::format("\n{}", (folder / refusal.keptAs).string())
                                           : folder.string());
    // What the player reads: the dialog's words, and a line of its own where the start-up says more.
    const std::string shown =
        refusal.detailKey.empty() ? told : fmt::format("{}\n{}", told, Localize(refusal.detailKey));
    YesNoDialog::DestroyCurrent();
    game.Quit();
    ResetGlobals();
    game.StopServer();
    const std::string device = Device::Id();

    if (refusal.damage) {
        ASSERT_NO_FATAL_FAILURE(refusal.damage(folder));
    }
    const Bytes stored = StoredSave(folder, device), delta = Files::Read(folder / "localData.d").value_or(Bytes());
    const auto deltas = Deltas(folder);
    std::atomic<int> requests = 0, uploads = 0;
    std::atomic<bool> loading = false;
    std::optional<LinkListener> stranger;
    const auto askElsewhere = [&](uint16_t port) {
        Files::Replace(folder / "serverconfig.json",
                       AsBytes(fmt::format(R"({{"ip": "127.0.0.1", "port": {}}})", port)));
    };
    if (refusal.server) {
        game.Interfere([&](const CmdRequest& request, const GameServer::Serve& serve) {
            ++requests;
            uploads += request.Command == SaveData;
            if (request.Command == LoadData) loading = true;
            return refusal.server(request, serve);
        });
        game.StartServer();
        askElsewhere(game.ServerPort());
    } else if (refusal.unreadable) {
        stranger.emplace(LinkListener::Settings{.endpoint = {.address = "127.0.0.1"},
                                                .key = ConnectData(BuildSettings::Get().connectionKey)},
                         [&](ByteView, const LinkListener::Sender& sender) {
                             ++requests;
                             sender.reply(Bytes(8, 0xC1));
                         });
        askElsewhere(stranger->Port());
    }

    const std::filesystem::path opened = TemporaryFolder() / "opened";
    const auto opener =
        Writable(TemporaryFolder() / "bin/xdg-open", fmt::format("#!/bin/sh\necho \"$1\" >> '{}'\n", opened.string()));
    std::string program = fmt::format(
        "ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null PATH='{}':\"$PATH\" '{}' --size 960x540 --scene HomeLocation",
        opener.parent_path().string(), MARROWTIDE_PROGRAM);
    if (refusal.fullDisk) {
        // Only the settings of a first start come along; the rest is for the program to make, and it finds no room.
        const auto start = Writable(
            TemporaryFolder() / "on-a-full-disk",
            fmt::format("mount -t tmpfs -o size=256k tmpfs '{0}' && cp '{1}/preferences.json' '{1}/serverconfig.json' "
                        "'{0}' && {{ dd if=/dev/zero of='{0}/filler' bs=4k 2>/dev/null; true; }} && exec env {2} "
                        "--data-dir '{0}'\n",
                        full.string(), folder.string(), program));
        program = fmt::format("unshare -m sh '{}'", start.string());
    } else {
        program += fmt::format(" --data-dir '{}'", folder.string());
    }

    const VirtualDisplay display;
    const auto launched = std::chrono::steady_clock::now();
    Process running(display.On(fmt::format("{} 2> '{}'", program, errors.string())));
    std::optional<std::jthread> slowing;
    if (refusal.slowFrames) {
        // About 8 frames a second, with the network's threads held as often as the main one, from the load on: on a
        // busy machine a start held as much from its beginning takes longer than the test waits.
        slowing.emplace([&running, &loading](const std::stop_token& stop) {
            while (!stop.stop_requested() && !loading) std::this_thread::sleep_for(10ms);
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(15ms);
                running.Send(SIGSTOP);
                std::this_thread::sleep_for(110ms);
                running.Send(SIGCONT);
            }
        });
    }
    constexpr std::string_view Telling = "Told the player: ";
    RepeatUntilWritten(errors, Telling, Doze, 90s);
    const auto toldAfter =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
    fmt::print("{} was told {} ms after the launch\n", refusal.name, toldAfter.count());
    slowing.reset();
    running.Send(SIGCONT);
    // The dialog slides in over a few of the program's frames, which take long on a busy machine, and a click that
    // comes before it is in place falls on the screen behind it.
    ASSERT_TRUE(display.Settles(inPlace, onScreen, 120s)) << "the dialog never came into place";
    // Long enough for what used to end the program after its dialog.
    std::this_thread::sleep_for(2s);
    display.Shot(fmt::format("RefusedStart{}", refusal.name));
    ASSERT_FALSE(running.HasEnded()) << AsText(Files::Read(errors).value());
    EXPECT_THAT(ToldText(folder / "LogFile", errors), testing::EndsWith(shown))
        << "the dialog says only the player's words\n"
        << AsText(Files::Read(errors).value());
    if (!refusal.detail.empty()) {
        EXPECT_TRUE(FileHas(errors, fmt::format(fmt::runtime(refusal.detail), (folder / "server.db").string())))
            << "the log keeps the details\n"
            << AsText(Files::Read(errors).value());
    }
    EXPECT_LE(requests, 8) << "it asks again and again";

    display.Do(refusal.key.empty() ? fmt::format("mousemove {} {} click 1", onScreen.x, onScreen.y)
                                   : fmt::format("key {}", refusal.key));
    if (refusal.answer == Answer::Reloads) {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (Occurrences(errors, Telling) < 2 && std::chrono::steady_clock::now() < end) Doze();
        EXPECT_EQ(Occurrences(errors, told), 2) << "the game starts again, and is told the same";
        EXPECT_FALSE(running.HasEnded());
        EXPECT_EQ(running.Terminate(), 0);
    } else if (refusal.answer == Answer::GoesOn) {
        const auto end = std::chrono::steady_clock::now() + 90s;
        const std::filesystem::path log = folder / "LogFile";
        while (!FileHas(log, "Playable on ") && !running.HasEnded() && std::chrono::steady_clock::now() < end) Doze();
        EXPECT_TRUE(FileHas(log, "Playable on ")) << "the game goes on\n" << AsText(Files::Read(errors).value());
        EXPECT_FALSE(running.HasEnded());
        EXPECT_EQ(running.Terminate(), 0) << AsText(Files::Read(errors).value());
    } else {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!running.HasEnded() && std::chrono::steady_clock::now() < end) Doze();
        EXPECT_TRUE(running.HasEnded()) << "the button quits";
        EXPECT_EQ(running.Terminate(), 0) << AsText(Files::Read(errors).value());
        EXPECT_EQ(FileHas(opened, "https://"), refusal.answer == Answer::OpensTheStoreAndQuits);
    }

    game.StopServer();
    stranger.reset();
    if (refusal.keptAs.empty()) {
        EXPECT_EQ(uploads, 0);
        EXPECT_EQ(StoredSave(folder, device), stored);
        EXPECT_EQ(Deltas(folder), deltas);
    } else {
        EXPECT_EQ(Files::Read(folder / refusal.keptAs), delta) << "kept aside as it was";
        EXPECT_EQ(CoinsIn(StoredSave(folder, device)), refusal.coins ? refusal.coins() : CoinsIn(stored));
    }
}

INSTANTIATE_TEST_SUITE_P(, RefusedStart, testing::ValuesIn(Refusals()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace mt::test
