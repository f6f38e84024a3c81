/*
 * Drives the developer scenes as a user would, by keys, taps and drags, and checks what they log,
 * show and change. The benches are judged mainly by the order of their log lines, the trailer by
 * where its camera and puppet are from frame to frame, and the rendering scene by the nodes and
 * shader keywords it leaves. Every game here starts with the developer flag set. LogLines has to
 * be made before the Game whose lines it gathers.
 */
#include "actors/rig/CharacterMover.h"
#include "app/developer/TestBenches.h"
#include "app/developer/TrailerTools.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "hud/HUDView.h"
#include "support/Game.h"

namespace mt::test {
namespace {

using testing::ElementsAre;

/// The lines that the game logs while it exists.
class LogLines {
public:
    /// Those since the last call that begin so, each run of one line as one. The look axes only when asked for.
    std::vector<std::string> Take(std::string_view beginning = "") {
        std::vector<std::string> lines;
        // The exchange empties the store, so lines that do not match are dropped too, not kept for
        // a later call. They also do not split a run: a, a, x, a with x filtered out gives a
        // single a, while a, b, a stays three lines.
        for (std::string& line : std::exchange(_lines, {})) {
            if (!line.starts_with(beginning) || (beginning.empty() && line.starts_with("Mouse X"))) continue;
            if (lines.empty() || lines.back() != line) lines.push_back(std::move(line));
        }
        return lines;
    }

private:
    // Declared before the hook, so that it exists before the first line can arrive and is
    // destroyed only after the hook has gone.
    std::vector<std::string> _lines;
    // The hook holds this object's address, so a LogLines must stay where it was made.
    LogHook _hook{[this](LogLevel, std::string_view line) { _lines.emplace_back(line); }};
};

TEST(DeveloperTools, TheBenchesAnswerTheSpaceBarTheButtonsAndTheSlider) {
    LogLines log;
    Game game({.scene = "Dev/TestBenches", .developer = true});
    EXPECT_FALSE(Scene::Find<FPS>(Inactive::Include));
    EXPECT_FALSE(Scene::Find<HUDView>());
    EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
    Shot("dev_benches");

    // The state machine hands over while the key is held, and logs its own line after the new state's first.
    log.Take();
    game.Press(Key::Space, 0.2f);
    // "beh executed" stands twice because "Show_1" falls between its frames and splits the run.
    // The space that begins " idle executed" is part of the logged line.
    EXPECT_THAT(log.Take(), ElementsAre("idle ended", "beh started", " idle executed", "beh executed", "Show_1",
                                        "beh executed", "beh ended", "idle started", " idle executed"));
    EXPECT_TRUE(IsTextShown("TestTitle_1"));
    EXPECT_TRUE(IsTextShown("TestText_1"));
    Shot("dev_benches_dialog");

    game.Tap("Panel/Next");
    EXPECT_THAT(log.Take(), ElementsAre(" idle executed", "Click_1", "Show_2", " idle executed"));
    EXPECT_TRUE(IsTextShown("TestTitle_2"));
    game.Tap("Panel/Close");
    EXPECT_THAT(log.Take(), ElementsAre(" idle executed", "Close_2", " idle executed"));
    // Opens the first dialog again, to close it without going on to the second; hence "Close_1"
    // below. The lines of opening were checked above and are thrown away.
    game.Press(Key::Space);
    log.Take();
    game.Tap("Panel/Close");
    EXPECT_THAT(log.Take(), ElementsAre(" idle executed", "Close_1", " idle executed"));
    game.WaitUntil([] { return !IsTextShown("TestTitle_1"); });

    game.Hold("Test", 0.3f);
    // A press shows as held at once, and as having come down, or up, in the frame after.
    EXPECT_THAT(log.Take("Test"),
                ElementsAre("Test was pressed", "Test was down", "Test was pressed", "Test was uped"));
    // The drag goes 200 to the right at one height, so some frame must log a positive X of at
    // least 1 with a Y of 0. Other frames may log anything, as one match is enough.
    game.DragAt({900, 300}, {1100, 300});
    EXPECT_THAT(log.Take("Mouse X"), testing::Contains(testing::MatchesRegex("Mouse X - [1-9][0-9.]*___Mouse Y - 0")));

    game.Tap("Controls/Slider");
    EXPECT_TRUE(IsTextShown("Volume 0.5"));
    game.Tap("Trailer");
    game.WaitForArrival();
    EXPECT_EQ(Scene::ActiveName(), "Dev/Trailer");
}

/// How far the point is from the line between the two nodes.
float DistanceFromLeg(Vec3 point, const Node& from, const Node& to) {
    const Vec3 a = from.Position(), b = to.Position();
    // Projects the point on the leg and clamps it to the ends. For a leg from (0,0,0) to (10,0,0),
    // the point (4,3,0) gives t = 0.4 and distance 3, while (13,4,0) gives 1.3, clamped to 1, and
    // distance 5. The nodes must stand apart, or this divides by zero.
    const float t = Clamp01(glm::dot(point - a, b - a) / glm::dot(b - a, b - a));
    return glm::distance(point, a + (b - a) * t);
}

TEST(DeveloperTools, TheTrailerCameraFliesItsLegsInTurnAndStartsOver) {
    Game game({.scene = "Dev/Trailer", .developer = true});
    const Node& camera = *Scene::FindTagged("MainCamera");
    const Node& shots = *Scene::Top().Find("Director/Shots");
    const Node *wide = &*shots.Find("Wide"), *near = &*shots.Find("Near"), *over = &*shots.Find("Over");
    std::vector<std::string> legs;
    for (int frame = 0; frame < 20 * Driver::FramesPerSecond; ++frame) {
        const Vec3 at = camera.Position();
        const float fromFirst = DistanceFromLeg(at, *wide, *near), fromSecond = DistanceFromLeg(at, *near, *over);
        const float fromBack = DistanceFromLeg(at, *over, *wide);
        // Where two legs meet, the camera is on both.
        const std::string_view leg = fromFirst < 0.01f && fromSecond > 1   ? "first"
                                     : fromSecond < 0.01f && fromFirst > 1 ? "second"
                                     : fromBack < 0.01f && fromFirst > 1   ? "back"
                                                                           : "";
        if (!leg.empty() && (legs.empty() || legs.back() != leg)) legs.emplace_back(leg);
        game.Frames(1);
    }
    // The camera jumps from Over to Wide instead of flying there, so "back" must not appear; it is
    // measured only to catch such a flight.
    EXPECT_THAT(legs, ElementsAre("first", "second", "first"));
    Shot("dev_trailer");
}

TEST(DeveloperTools, ThePuppetWalksWithTheKeysAndStridesAsItMoves) {
    LogLines log;
    Game game({.scene = "Dev/Trailer", .developer = true});
    const Node& puppet = *Scene::Top().Find("Puppet");
    const Vec3 start = puppet.Position(), forward = puppet.Forward();
    log.Take();
    // Sent as a bare key down, so that the key is still held when the move input is read below.
    game.Send(InputEvents::KeyDown{Key::W});
    game.Seconds(1);
    // Only the way along the starting direction counts: between 2.7 and 3.3 in one second.
    EXPECT_NEAR(glm::dot(puppet.Position() - start, forward), 3, 0.3);
    EXPECT_NEAR(puppet.Require<CharacterMover>().GetMoveInput().y, 1, 0.01);
    game.Send(InputEvents::KeyUp{Key::W});
    // A tiny negative sideways input is printed as -0.00, so the sign is allowed.
    EXPECT_THAT(log.Take("("), testing::Contains(testing::MatchesRegex(R"(\(-?0\.00, 1\.00\))")));
}

TEST(DeveloperTools, TheRenderingAidsMergeLetItSnowAndStartAgain) {
    Game game({.scene = "Dev/Rendering", .developer = true});
    EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
    EXPECT_THAT(OverlappingControls(), testing::IsEmpty());
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->effect && camera->keepsDepth);
    EXPECT_TRUE(Scene::Top().Find("InsideOut")->Get<MeshCollider>());
    const Node& stack = *Scene::Top().Find("Stack");
    // This stack is merged as the scene starts, without a tap, and its source parts are gone; the
    // camp and the crates below keep theirs, switched off.
    EXPECT_TRUE(stack.Find("LOD0") && stack.Find("LOD1") && !stack.Find("Bottom") && !stack.Find("Top"));
    Shot("dev_rendering");

    // Held across the restart: a false camp afterwards proves that the old node was destroyed, not
    // just reset.
    const Ref<Node> camp = Scene::Top().Find("Camp"), crates = Scene::Top().Find("Crates");
    game.Tap("Meshes");
    EXPECT_TRUE(camp->Get<MeshRenderer>());
    EXPECT_FALSE(camp->Find("Barrel")->IsActive());
    game.Tap("Levels");
    EXPECT_TRUE(crates->Find("LOD0") && crates->Find("LOD1"));
    EXPECT_FALSE(crates->Find("Left")->Require<LodGroup>().IsEnabled());

    game.Tap("Controls/Snow");
    EXPECT_TRUE(Graphics::Keywords().contains("_SNOW_ON"));
    EXPECT_TRUE(Scene::Top().Find("Drifts")->IsActive());
    game.Frames(2);
    Shot("dev_rendering_snow");

    game.Tap("Again");
    game.Frames(3);
    EXPECT_FALSE(camp);
    // The keywords belong to Graphics and not to a node, so destroying the old scene's nodes would
    // not by itself show that the snow is off.
    EXPECT_FALSE(Graphics::Keywords().contains("_SNOW_ON"));
    // Looked up again by name, since the new camp is another node, unmerged until its button is
    // tapped.
    EXPECT_FALSE(Scene::Top().Find("Camp")->Get<MeshRenderer>());
    EXPECT_EQ(Scene::ActiveName(), "Dev/Rendering");
}

} // namespace
} // namespace mt::test
