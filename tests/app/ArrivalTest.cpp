/*
 * Checks the work around the first picture of a scene: that the title card is rasterised ahead at
 * the right size, and that each arrival is logged once. The first test drives a bare template, the
 * second a whole game whose log lines are caught by a hook while frames are drawn.
 */
#include "actors/player/Player.h"
#include "app/Arrival.h"
#include "app/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/ui/Atlas.h"
#include "support/Game.h"
#include "support/Shot.h"

namespace mt::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

/// What the program logs as each picture reaches its window, from this test's frames.
class PlayableLines : public Tracked {
public:
    // The handler is added under this object's address, and the destructor takes it off by the
    // same key.
    PlayableLines() { Frame::On(Stage::Drawing).Add(this, Arrival::OnPicture); }
    ~PlayableLines() { Frame::On(Stage::Drawing).Remove(this); }

    std::vector<std::string> lines;

private:
    LogHook _hook{[this](LogLevel, std::string_view line) {
        if (line.starts_with("Playable")) lines.emplace_back(line);
    }};
};

TEST(Arrival, TheTitleCardsPictureIsRasterisedAheadAtTheSizeThatTheFirstPictureDrawsIt) {
    Driver game([] { Instantiate("UI/TitleCard"); });
    for (const IVec2& size : {IVec2(1280, 720), IVec2(3440, 1440), IVec2(800, 1000)}) {
        game.Resize(size);
        SceneLoader::Foresee(size);
        // One picture waits in the atlas until a draw asks for it at exactly that size. A draw at
        // another size would leave the count at 1.
        ASSERT_EQ(Atlas::Shared().Foreseen(), 1);
        Picture();
        EXPECT_EQ(Atlas::Shared().Foreseen(), 0) << size.x << "x" << size.y;
    }
}

TEST(Arrival, TheFirstPlayablePictureAfterTheStartAndAfterEachRequestIsLoggedOnce) {
    Game game({.arrives = false});
    const PlayableLines log;
    game.WaitUntil([] { return Scene::ActiveName() == "HomeLocation" && FindPlayer(); });
    // He sees himself, and nothing that he does on that can show before the next picture.
    game.Frames(1);
    EXPECT_THAT(log.lines, testing::IsEmpty());
    game.WaitForArrival();
    // Further frames would add a second line if the arrival were logged more than once.
    game.Frames(3);
    EXPECT_THAT(log.lines, ElementsAre(MatchesRegex("Playable on HomeLocation [0-9]+ ms after the start")));

    for (const std::string_view scene : {"globalMap_1", "WreckLocation"}) {
        SceneLoader::Load(scene);
        game.WaitUntil([&] { return Scene::ActiveName() == scene; });
        game.WaitForArrival();
        game.Frames(3);
    }
    // The first line was matched above; the later ones count from the load request instead of the
    // start.
    EXPECT_THAT(log.lines, ElementsAre(testing::_, MatchesRegex("Playable on globalMap_1 [0-9]+ ms after its request"),
                                       MatchesRegex("Playable on WreckLocation [0-9]+ ms after its request")));
}

} // namespace
} // namespace mt::test
