#include "Bench.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Graphics.h"
#include "host/Game.h"
#include "host/TessarySharedLogic.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "support/Game.h"
#include "support/LargeBase.h"

// What a save costs the frames that follow it, as the game hears the server's answer in its own time.

namespace mt::bench {
namespace {

using test::Game;

constexpr int Saves = 12;
constexpr size_t LateGameBytes = 100'000;

/// The large base, and a mail box as full as the save needs to weigh as much as a late game's.
void LateGame(SharedLogicCore& save) {
    test::BuildLargeBase(save);
    auto& mail = save.Get<MailStorageModule>();
    for (int entry = 0; entry < 4000; ++entry)
        mail.AddItem(entry % 2 ? "res_wood" : "res_stone", 1 + entry % 7, "bench", false, MailStorageModule::Forever);
}

/// The wall time of every frame, from its input to its drawing short of the graphics driver, with whatever it waits
/// for.
class WallFrames : public Tracked {
public:
    WallFrames() {
        Frame::On(Stage::Input).Add(this, [this] { _begun = std::chrono::steady_clock::now(); });
        Frame::On(Stage::Drawing).Add(this, [this] {
            for (const Ref<Camera>& camera : Camera::All()) _queue.Gather(camera->GetView(Screen::Size()));
            _overlay.Clear();
            Graphics::Overlay().Raise(_overlay);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _begun).count());
        });
    }
    ~WallFrames() {
        Frame::On(Stage::Input).Remove(this);
        Frame::On(Stage::Drawing).Remove(this);
    }

    std::vector<double> times;

private:
    DrawQueue _queue;
    DrawList _overlay;
    std::chrono::steady_clock::time_point _begun;
};

} // namespace

void MeasureSaveHitch() {
    const std::filesystem::path folder = test::TemporaryFolder() / "hitch";
    DataFolder::Use(folder);
    std::optional<Game> game;
    game.emplace(Game::Options{.prepare = LateGame});
    int acknowledged = 0;
    const LogHook answers([&](LogLevel, std::string_view line) {
        if (line == "Save done") ++acknowledged;
    });
    // The game polls the server every other frame, as it does in the program, and hears the answer when it comes.
    game->waitsForServer = false;
    game->Seconds(1);
    const WallFrames frames;
    std::vector<double> worst;
    size_t bytes = 0;
    for (int save = 0; save < Saves; ++save) {
        Rules<MoneyModule>().AddMoney(1);
        game->Seconds(0.5f);
        const size_t first = frames.times.size();
        const int before = acknowledged;
        // Between two frames, as when the window loses the keyboard.
        TessarySharedLogic::Instance()->Save();
        game->WaitUntil([&] { return acknowledged > before; });
        game->Seconds(1);
        worst.push_back(*std::max_element(frames.times.begin() + static_cast<ptrdiff_t>(first), frames.times.end()));
        bytes = CurrentGame().SerializedState().size();
    }
    game->waitsForServer = true;
    game.reset();
    std::filesystem::remove_all(folder);
    if (bytes < LateGameBytes * 8 / 10) throw Error("a save of {} bytes is no late game's", bytes);
    Note("after a save of {} bytes: the worst frame {:.2f} ms at the median, {:.2f} ms at most", bytes,
         Percentile(worst, 0.5), Percentile(worst, 1));
    Report("save_hitch_ms", Percentile(worst, 0.5), 4.0);
}

} // namespace mt::bench
