#include <fstream>
#include <map>
#include <random>

#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Pointers.h"
#include "hud/HUDView.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/Dialog.h"
#include "kit/hints/ModalBlockerUI.h"
#include "play/ItemScreens.h"
#include "rules/economy/MoneyModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/TutorialModule.h"
#include "rules/world/GlobalMapRegionModule.h"
#include "support/Game.h"
#include "support/LargeBase.h"

// A player who does anything at all, as a seeded dice tells him, from saves at several stages of the game. Between
// bursts of play he must always find his way back to the game, and the game must not grow.
//
// MARROWTIDE_RANDOM_SEEDS (how many seeds each start is played with), MARROWTIDE_RANDOM_MINUTES (the game time that
// each seed plays for) and MARROWTIDE_RANDOM_FIRST_SEED (to share a long run out between processes) make a long run of
// it.

namespace mt::test {
namespace {

int FromEnvironment(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::stoi(value) : otherwise;
}

/// The resident memory of this process, in megabytes.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

bool MentorSpeaks() { return Dialog::Current() && !Dialog::Current()->IsAnswered(); }

template <class View>
bool IsOpen() {
    return SimpleUI::Get<View>() && SimpleUI::Get<View>()->IsLive();
}

/// The keys that the game and its content listen to.
constexpr std::array Keys{Key::W, Key::A, Key::S, Key::D, Key::E, Key::Space,  Key::R,    Key::I,
                          Key::Q, Key::K, Key::J, Key::C, Key::B, Key::Escape, Key::Enter};
constexpr std::array WindowSizes{IVec2(1280, 720), IVec2(960, 720), IVec2(1680, 720), IVec2(1024, 768),
                                 IVec2(1920, 1080)};

enum class Move { TapAnywhere, TapControl, Drag, PressKey, HoldKey, Look, Wheel, Pause, Resize, Restart, Server, Wait };
constexpr std::array Weights{14.0, 26.0, 8.0, 16.0, 9.0, 6.0, 2.0, 3.0, 3.0, 2.0, 2.0, 9.0};

class Monkey {
public:
    Monkey(Game& game, uint32_t seed) : _game(game), _dice(seed) {}

    /// The game time played, not counting the time spent away.
    double seconds = 0;

    void Play(int moves) {
        for (int i = 0; i < moves; ++i) {
            const auto move = static_cast<Move>(Pick(std::discrete_distribution<int>(Weights.begin(), Weights.end())));
            const double clock = Now();
            Make(move);
            seconds += Now() - clock - _away;
            _away = 0;
        }
    }

    /// Plays in bursts until so many seconds of game time have passed, coming back to the game after each.
    void PlayFor(double gameSeconds, std::string_view name, const std::function<void()>& afterBurst) {
        while (seconds < gameSeconds) {
            Play(12);
            Recover(name);
            afterBurst();
        }
    }

    /// Esc, Enter, the tutorial's own hints or a tap on a button lead back to the game within a few moves: to the HUD
    /// on top, and legs that walk; or, in the tutorial, to one of its steps waiting. Like a player, he tries Esc first,
    /// and Esc again whenever what he can press has changed, since the change may be one more window on top.
    void Recover(std::string_view name) {
        if (!_serverUp) SetServer(true);
        std::vector<Ref<Node>> before;
        int fruitless = 0;
        for (int tries = 0; tries < 12; ++tries) {
            if (_game.HasEnded()) _game.Restart();
            _game.Seconds(1);
            if (IsInPlay()) return;
            std::vector<Ref<Node>> controls = Controls();
            fruitless = controls == before ? fruitless + 1 : 0;
            before = std::move(controls);
            if (MentorSpeaks()) {
                _game.Press(Key::Enter);
            } else if (IsOpen<ModalBlockerUI>()) {
                _game.TapAt(SimpleUI::Get<ModalBlockerUI>()->HoleCenter());
            } else if (Rules<TutorialModule>().GetStep() == TutorialStep::ItemsEquiping && IsOpen<InventoryView>() &&
                       Carried("weapon_machete_iron") > 0) {
                // The tutorial shows the machete going to the weapon slot, and keeps the inventory open until then.
                _game.Drag(Pocket("weapon_machete_iron"), "Weapon");
            } else if (fruitless % 3 < 2 || before.empty()) {
                // A notice with one button answers to Enter alone.
                _game.Press(fruitless % 3 ? Key::Enter : Key::Escape);
            } else {
                // A choice that must be made.
                _game.TapAt(AnyControl().value_or(AnyPoint()));
            }
        }
        // The picture shows whatever the last move brought up, once it has come up whole.
        _game.Seconds(1);
        Shot(name);
        throw Error("no way back to the game from {} after {:.0f} s of play", Scene::ActiveName(), seconds);
    }

private:
    static double Now() { return static_cast<double>(Clock::UnixMilliseconds()) / 1000; }

    template <class Distribution>
    typename Distribution::result_type Pick(Distribution distribution) {
        return distribution(_dice);
    }
    float Between(float low, float high) { return Pick(std::uniform_real_distribution<float>(low, high)); }
    Vec2 AnyPoint() { return Vec2(Between(0, 1), Between(0, 1)) * Vec2(Screen::Size()); }
    Key AnyKey() { return Keys[Pick(std::uniform_int_distribution<size_t>(0, Keys.size() - 1))]; }

    /// The controls that a finger could press now.
    static std::vector<Ref<Node>> Controls() {
        std::vector<Ref<Node>> controls;
        for (const Ref<Rect>& rect : Scene::FindAll<Rect>()) {
            Node& node = rect->Owner();
            if ((node.Get<IPressHandler>() || node.Get<IClickHandler>()) && Pointers::Reaches(node))
                controls.emplace_back(node);
        }
        return controls;
    }

    std::optional<Vec2> AnyControl() {
        const std::vector<Ref<Node>> controls = Controls();
        if (controls.empty()) return std::nullopt;
        return controls[Pick(std::uniform_int_distribution<size_t>(0, controls.size() - 1))]
            ->Get<Rect>()
            ->ScreenCenter();
    }

    void Make(Move move) {
        if (_game.HasEnded()) return Restart();
        switch (move) {
            case Move::TapAnywhere: return _game.TapAt(AnyPoint());
            case Move::TapControl: return _game.TapAt(AnyControl().value_or(AnyPoint()));
            case Move::Drag: return _game.DragAt(AnyControl().value_or(AnyPoint()), AnyPoint(), Between(0.1f, 1));
            case Move::PressKey: return _game.Press(AnyKey());
            case Move::HoldKey: return _game.Press(AnyKey(), Between(0.2f, 3));
            case Move::Look: return _game.Look(Vec2(Between(-400, 400), Between(-150, 150)));
            case Move::Wheel: return _game.WheelAt(AnyPoint(), Between(-3, 3));
            case Move::Pause: {
                _away = Pick(std::uniform_int_distribution<int>(0, 3)) == 0 ? Between(600, 7200) : Between(1, 30);
                return _game.LeaveFor(_away);
            }
            case Move::Resize:
                return _game.Resize(
                    WindowSizes[Pick(std::uniform_int_distribution<size_t>(0, WindowSizes.size() - 1))]);
            case Move::Restart: return Restart();
            case Move::Server: return SetServer(!_serverUp);
            case Move::Wait: return _game.Seconds(Between(0.5f, 5));
        }
    }

    void Restart() {
        // With no server the start waits, as a player would, until it comes back.
        if (!_serverUp) SetServer(true);
        _away = Between(0, 60);
        _game.Restart(_away);
    }

    void SetServer(bool up) {
        _serverUp = up;
        up ? _game.StartServer() : _game.StopServer();
    }

    bool IsInPlay() {
        if (Rules<TutorialModule>().GetStep() != TutorialStep::Completed)
            return MentorSpeaks() || IsOpen<ModalBlockerUI>() || SimpleUI::IsLastActiveSibling<HUDView>();
        if (Scene::ActiveName() == SceneNames::WorldMap) return FindControl("Buttons/Inventory") != nullptr;
        return SimpleUI::IsLastActiveSibling<HUDView>() && CanWalk();
    }

    /// Forwards, or back if a wall is in the way.
    bool CanWalk() {
        for (const Key key : {Key::W, Key::S}) {
            const Vec3 before = Camera::Main()->Owner().GetPose().position;
            _game.Press(key, 0.5f);
            if (glm::distance(Camera::Main()->Owner().GetPose().position, before) > 0.3f) return true;
        }
        return false;
    }

    Game& _game;
    std::mt19937 _dice;
    bool _serverUp = true;
    double _away = 0;
};

/// A base of 500 pieces, the second region open, and the means of a player who has come far.
void LateGame(SharedLogicCore& save) {
    BuildLargeBase(save);
    save.Get<GlobalMapRegionModule>().ActivateDeactivateRegion("SecondRegion", true);
    save.Get<MoneyModule>().AddMoney(5000);
    save.Get<ExperienceModule>().AddExp(20000);
    for (const char* item : {"tool_axe_iron", "weapon_machete_iron", "res_wood", "res_stone", "food_banana"})
        save.Get<PlayerInventoryModule>().Add(item, 20);
}

enum class Stage { NewGame, AfterTheTutorial, LateGame };

/// A stranger on his first run, who agrees to the terms and is led into the tutorial; or a save that is further on.
void Begin(std::optional<Game>& game, Stage stage) {
    switch (stage) {
        case Stage::NewGame:
            game.emplace(Game::Options{.scene = "PrivacyPolicy", .fresh = true, .arrives = false});
            game->Tap("Toggle");
            game->Tap("I agree");
            game->WaitForArrival();
            game->arrives = true;
            return;
        case Stage::AfterTheTutorial: game.emplace(); return;
        case Stage::LateGame: game.emplace(Game::Options{.prepare = LateGame}); return;
    }
}

class RandomPlay : public testing::TestWithParam<Stage> {};

TEST_P(RandomPlay, FindsNoDeadEndOrGrowth) {
    const int first = FromEnvironment("MARROWTIDE_RANDOM_FIRST_SEED", 1);
    const int seeds = FromEnvironment("MARROWTIDE_RANDOM_SEEDS", 1);
    // A short run by default, for every check.
    const double gameSeconds = 60.0 * FromEnvironment("MARROWTIDE_RANDOM_MINUTES", 0);
    for (int seed = first; seed < first + seeds; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        const std::string name = fmt::format("random-{}-{}", NameOf(GetParam()), seed);
        std::filesystem::create_directory(TemporaryFolder() / name);
        DataFolder::Use(TemporaryFolder() / name);
        std::optional<Game> game;
        Begin(game, GetParam());
        Monkey monkey(*game, static_cast<uint32_t>(seed * 3 + static_cast<int>(GetParam())));
        // Caches fill, and the screens are made as they are first needed.
        monkey.PlayFor(60, name, [] {});
        const double memory = ResidentMegabytes();
        // The live objects each time he is back in the game, at most in the first half of the play and in the second,
        // by scene: the island makes the most difference. A restart makes the screens again only as they are needed,
        // and what lies about on the island comes and goes, so it is the highest counts that are compared.
        const double end = std::max(gameSeconds, 120.0), half = (monkey.seconds + end) / 2;
        std::map<std::string, std::array<int64_t, 2>> most;
        monkey.PlayFor(end, name, [&] {
            int64_t& count = most[std::string(Scene::ActiveName())][monkey.seconds < half ? 0 : 1];
            count = std::max(count, Tracked::LiveCount());
        });
        fmt::print("{}: {:.0f} s of game time; {:.0f} MB after warming up, then {:.0f} MB\n", name, monkey.seconds,
                   memory, ResidentMegabytes());
        for (const auto& [scene, counts] : most) {
            fmt::print("  {}: at most {} objects in the first half, {} in the second\n", scene, counts[0], counts[1]);
            if (counts[0] > 0) {
                EXPECT_LT(counts[1], counts[0] * 11 / 10 + 1000) << scene;
            }
        }
        EXPECT_LT(ResidentMegabytes(), memory * 1.25 + 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Play, RandomPlay, testing::Values(Stage::NewGame, Stage::AfterTheTutorial, Stage::LateGame),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

} // namespace
} // namespace mt::test
