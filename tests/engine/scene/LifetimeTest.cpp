/*
 * Pins down when component hooks run and that objects may be destroyed from inside them. The
 * fixture provides a small family of nodes with Probes, whose hooks append to a shared trace after
 * calling an optional action, so a test can compare order as text or interfere in mid-hook. Later
 * tests cover a throwing hook, scene switches, a scene that fails to load and poses under a
 * parent.
 */
#include "engine/scene/Probe.h"

namespace mt::test {
namespace {

class Lifetime : public testing::Test {
    void SetUp() override {
        RegisterComponents<Probe>();
        // The child that starts inactive gets no hooks: no trace expected below mentions it, not
        // even for create or destroy.
        Resources::Provide("Family", R"({"name": "a", "components": {"Probe": {}}, "children": [
            {"name": "b", "components": {"Probe": {}}, "children": [{"name": "c", "components": {"Probe": {}}}]},
            {"name": "off", "active": false, "components": {"Probe": {}}}]})");
    }
    // The action may hold references to a test's locals, so it must be gone before a hook can run
    // after the test body.
    void TearDown() override { *Probe::Act = nullptr; }
};

// DestroyNow may leave the probe reference dangling, so nothing after it touches the probe. The
// routine then suspends and must not be resumed.
Routine StopAndSink(Probe& probe) {
    probe.StopRoutines();
    probe.Owner().Root().DestroyNow();
    co_await NextFrame();
    ADD_FAILURE() << "a stopped routine went on";
}

TEST_F(Lifetime, HooksRunInOrder) {
    Node& a = Instantiate("Family");
    EXPECT_EQ(Probe::TakeTrace(), "a.create b.create c.create a.enable b.enable c.enable ");

    // The order can still be changed here because start waits for the first frame. With -1, c
    // starts and steps before a, and b, disabled in time, never starts.
    a.Find("b/c")->Require<Probe>().order = -1;
    a.Find("b")->Require<Probe>().SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(Probe::TakeTrace(), "b.disable c.start a.start c.frame a.frame c.late a.late ");

    const Ref c = a.Find("b/c");
    // Destroy disables at once but leaves the destroy hooks to the next frame. Until then the Ref
    // already reads as false, though the node can still be asked for its path; afterwards, using
    // it throws. Both passes go from parent to child, whatever the step order, and b gets no
    // second disable.
    a.Destroy();
    EXPECT_EQ(Probe::TakeTrace(), "a.disable c.disable ");
    EXPECT_FALSE(c || Scene::Find<Probe>(Inactive::Include));
    EXPECT_EQ(c->Path(), "a/b/c");
    RunFrames(1);
    EXPECT_EQ(Probe::TakeTrace(), "a.destroy b.destroy c.destroy ");
    EXPECT_THROW(c->Name(), Error);
}

TEST_F(Lifetime, AnObjectMadeInAStepStartsBeforeTheNextStep) {
    Node::Create("first").Add<Probe>();
    Node::Create("second").Add<Probe>();
    // Gets the start hooks of both nodes out of the way, so that the trace below begins with a
    // plain step.
    RunFrames(1);
    Probe::TakeTrace();
    *Probe::Act = [](Probe& probe, std::string_view hook) {
        if (hook == "frame" && probe.Owner().Name() == "first") Node::Create("new").Add<Probe>();
    };
    RunFrames(1);
    // The new node's create and enable come before first.frame because Note writes its entry after
    // acting. The start has to fall between the two steps.
    EXPECT_THAT(Probe::TakeTrace(), testing::StartsWith("new.create new.enable first.frame new.start second.frame "));
}

// Tries ten deeds in each of nine hooks, ninety runs in all. The deed is done by b, which has both
// a parent and a child to harm.
TEST_F(Lifetime, AnyHookMayDestroyAnything) {
    const std::pair<const char*, void (*)(Probe&)> deeds[] = {
        {"itself", [](Probe& probe) { probe.Destroy(); }},
        {"itself at once", [](Probe& probe) { probe.DestroyNow(); }},
        {"its node", [](Probe& probe) { probe.Owner().Destroy(); }},
        {"its parent", [](Probe& probe) { probe.Owner().Root().Destroy(); }},
        {"its parent at once", [](Probe& probe) { probe.Owner().Root().DestroyNow(); }},
        {"its children", [](Probe& probe) { probe.Owner().DestroyChildren(); }},
        {"switching off", [](Probe& probe) { probe.Owner().Root().SetActive(false); }},
        {"its routine", [](Probe& probe) { probe.Start(StopAndSink(probe)); }},
        {"the list it is called from",
         [](Probe& probe) {
             Node& other = Node::Create("other");
             auto list = std::make_unique<Signal<>>();
             list->Add(&other, [&] {
                 // Raise is still running when its list goes. The closure reads its captures after
                 // this line, so Raise has to keep it alive until it returns.
                 list.reset();
                 other.Destroy();
                 probe.DestroyNow();
             });
             list->Add(&other, [] { ADD_FAILURE() << "a destroyed listener was called"; });
             list->Raise();
         }},
        {"adding to the dead",
         [](Probe& probe) {
             probe.Owner().Destroy();
             // A node created under a destroyed parent must count as destroyed from the beginning.
             EXPECT_FALSE(Ref(Node::Create("late", probe.Owner())));
         }},
    };
    for (const auto& [deed, commit] : deeds) {
        for (const std::string_view when :
             {"create", "enable", "start", "frame", "late", "pause", "disable", "destroy", "quit"}) {
            SCOPED_TRACE(fmt::format("{} in {}", deed, when));
            bool done = false;
            std::map<std::string, int> calls;
            *Probe::Act = [&, commit = commit](Probe& probe, std::string_view hook) {
                // Counted before the deed, so that a hook which destroys its own probe is still in
                // the tally.
                ++calls[fmt::format("{}.{}", probe.Owner().Name(), hook)];
                // The flag is set before the deed runs, so a hook that the deed itself sets off
                // does not commit it again.
                if (hook == when && probe.Owner().Name() == "b" && !std::exchange(done, true)) commit(probe);
            };
            const Ref family(Instantiate("Family"));
            RunFrames(2);
            Frame::SetPaused(true);
            if (when == "quit") Frame::Quit();
            // Many deeds have already destroyed the family by now, hence the check.
            if (family) family->Destroy();
            // Destroy has put off the destroy hooks and no frame follows, so they must run in
            // here, before the counts are compared.
            ResetGlobals();

            EXPECT_TRUE(done);
            for (const std::string name : {"a", "b", "c"}) {
                // A hook that never ran counts as 0, so a probe destroyed before it was enabled
                // balances at 0 and 0.
                EXPECT_EQ(calls[name + ".enable"], calls[name + ".disable"]) << name;
                EXPECT_EQ(calls[name + ".create"], calls[name + ".destroy"]) << name;
            }
        }
    }
}

TEST_F(Lifetime, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Instantiate("Family");
    *Probe::Act = [](Probe& probe, std::string_view hook) {
        if (hook == "frame" && probe.Owner().Name() == "a") throw Error("man overboard");
    };
    ExpectLoggedError("man overboard");
    RunFrames(1);
    // The throw leaves Note before it writes, so a.frame is missing from the trace. The probe that
    // failed still gets its late hook.
    EXPECT_THAT(Probe::TakeTrace(), testing::HasSubstr("b.frame c.frame a.late"));
}

TEST_F(Lifetime, ScenesSwitchAtTheEndOfTheFrame) {
    Resources::Provide("Scenes/Cove", R"({"children": [{"name": "new", "components": {"Probe": {}}}]})");
    Node::Create("old").Add<Probe>();
    const Ref kept(Node::Create("kept"));
    kept->KeepAcrossScenes();
    kept->SetActive(false);
    // Steps last 0.1 seconds: the node must be there after 4 + 2 frames, at 0.6, and gone after
    // two more, at 0.8. Its timer and its listener work although it is inactive.
    kept->DestroyAfter(0.75f);
    Scene::Changed().Add(&*kept, [](const std::string& name) { *Probe::Trace += name + " "; });

    Scene::LoadHeld("Cove");
    RunFrames(4);
    EXPECT_EQ(Scene::LoadProgress(), 0.9f);
    Probe::TakeTrace();
    Scene::AllowActivation();
    RunFrames(2);
    // The old scene finishes its frame before it goes. Changed is raised once the new nodes are
    // enabled but before they start, which they do in the next frame.
    EXPECT_EQ(Probe::TakeTrace(),
              "old.frame old.late old.disable old.destroy new.create new.enable Cove new.start new.frame new.late ");
    EXPECT_TRUE(kept);
    RunFrames(2);
    EXPECT_FALSE(kept);
}

TEST_F(Lifetime, ABrokenSceneLeavesTheOldOneStanding) {
    Resources::Provide("Scenes/Wreck", R"({"children": [{"components": {"Mast": {}}}]})");
    const Ref old(Node::Create("old"));
    // A scene that does not exist throws from Load itself, while bad content is reported later
    // through the log.
    EXPECT_THROW(Scene::Load("Atlantis"), Error);
    ExpectLoggedError("Scenes/Wreck.json:1: Mast: unknown component");
    Scene::Load("Wreck");
    RunFrames(2);
    EXPECT_TRUE(old);
}

TEST(Hierarchy, PosesFollowParents) {
    Node& ship = Node::Create("ship");
    Node& sailor = Node::Create("sailor", ship);
    sailor.SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(sailor.Position(), {0, 0, 1}));
    ship.SetPose({{10, 0, 0}, Euler(0, 90, 0)});
    ship.SetLocalScale(2);
    // The turn by 90 degrees points the sailor's offset of 1 along x and the scale doubles it: 10
    // + 2 = 12.
    EXPECT_TRUE(Near(sailor.Position(), {12, 0, 0}));
    EXPECT_THROW(ship.SetParent(sailor), Error);

    sailor.SetParent({}, Keep::WorldPose);
    EXPECT_TRUE(Near(sailor.LocalPosition(), {12, 0, 0}));
    EXPECT_TRUE(Near(sailor.Forward(), Axis::Right));
    EXPECT_TRUE(Near(sailor.LocalScale(), Vec3(2)));
}

} // namespace
} // namespace mt::test
