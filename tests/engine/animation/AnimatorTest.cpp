/*
 * Plays a controller with two layers on a small rig and checks bone positions, parameters and
 * state names after a number of frames. The controller and the rig are JSON resources set up
 * before each test. Tests set parameters, let frames pass so that the animator can change states
 * and pose the bones, then read the result. Clip events reach a component by operation name, and a
 * state behaviour counts how often the swing is left.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Probe.h"

namespace mt::test {
namespace {

struct Swordsman : Component {
    // The swing clip calls "Strike" by this name, so the two must match.
    void Expose(Operations& operations) override { operations.Add("Strike", &Swordsman::Strike); }
    void Strike() { ++strikes; }
    int strikes = 0;
};

struct Sheathe : StateBehaviour {
    // Counts in a parameter because the behaviour is const and keeps no state of its own.
    void OnStateExit(Animator& animator) const override { animator.SetInt("Swings", animator.GetInt("Swings") + 1); }
};

class Animation : public testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationComponents();
        RegisterComponents<Swordsman>();
        RegisterStateBehaviours<Sheathe>();
        // Swing ends only once Attack is off and 0.9 of the clip is reached. Its curve drives the
        // Grip parameter, and Haste sets its speed. The Death layer can go to Dead from any state.
        Resources::Provide("Moves", R"({
          "parameters": {"Move": 0, "Haste": 1, "Attack": false, "Die": "trigger", "Grip": 0, "Swings": 0},
          "clips": {
            "idle": {"length": 1, "loop": true},
            "walk": {"length": 1, "loop": true, "bones": {"Chest": {"position": [[0, 0, 2]]}}},
            "swing": {"length": 1, "loop": true, "events": [{"at": 0.5, "call": "Strike"}], "curves": {"Grip": [1]},
                      "bones": {"Arm": {"rotation": {"0": 0, "0.5": [0, 90, 0]}}}},
            "fall": {"length": 3, "bones": {"Chest": {"position": [0, [0, -1, 0]]}}}},
          "layers": {
            "Base": {"states": {
                "Move": {"blendBy": "Move", "clips": {"0": "idle", "1": "walk"}, "then": [{"to": "Swing", "when": "Attack & Move < 0.9", "fade": 0}]},
                "Swing": {"clip": "swing", "tag": "Using", "speedBy": "Haste", "behaviours": {"Sheathe": {}},
                          "then": [{"to": "Move", "when": "!Attack", "at": 0.9}]}}},
            "Death": {"states": {"Alive": {}, "Dead": {"clip": "fall", "tag": "Death"}}, "any": [{"to": "Dead", "when": "Die"}]}}})");
        // At rest the arm starts at the chest, (0, 1, 0), and the hand lies two units in front of
        // it at (0, 1, 2).
        Resources::Provide("Rig",
                           R"({"components": {"Animator": {"controller": "Moves"}, "Swordsman": {}}, "children": [
            {"name": "Chest", "position": [0, 1, 0], "children": [{"name": "Head", "position": [0, 0.5, 0]},
              {"name": "Arm", "children": [{"name": "Forearm", "position": [0, 0, 1], "children": [
                {"name": "HandR", "position": [0, 0, 1]}]}]}]}]})");
        animator = Instantiate<Animator>("Rig");
    }

    Vec3 Where(Bone bone) const { return animator->GetBone(bone)->Position(); }
    int Strikes() const { return animator->Owner().Require<Swordsman>().strikes; }

    Ref<Animator> animator;
};

TEST_F(Animation, BlendsAndLayersPoseTheRig) {
    animator->SetFloat("Move", 0.25f);
    // Setting an unknown parameter must do no harm.
    animator->SetFloat("NoSuchParameter", 1);
    RunFrames(1);
    // A quarter of the walk's offset of 2 along z, added to the chest's rest position, gives 0.5.
    EXPECT_TRUE(Near(Where(Bone::Chest), {0, 1, 0.5f}));

    const int death = animator->LayerIndex("Death");
    animator->SetTrigger("Die");
    RunFrames(1);
    // During the fade the tag already belongs to the state being entered, while the name is still
    // that of the old one. The trigger is used up as soon as the transition starts.
    EXPECT_TRUE(animator->HasTag("Death", death));
    EXPECT_EQ(animator->StateName(death), "Alive");
    EXPECT_FALSE(animator->GetBool("Die"));
    RunFrames(40);
    EXPECT_EQ(animator->StateName(death), "Dead");
    EXPECT_EQ(animator->ClipLength(death), 3);
    // The fall lowers the chest by 1 from its rest height and overrides the Base layer, so the 0.5
    // from walking is gone as well.
    EXPECT_TRUE(Near(Where(Bone::Chest), {0, 0, 0}));
}

TEST_F(Animation, ADampedFloatArrivesAlikeAtAnyFrameRate) {
    for (const int frames : {5, 50}) {
        animator->SetFloat("Move", 0);
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1, 0.5f / frames);
            animator->SetFloat("Move", 1, 0.5f);
        }
        // After one damping time, 1 - 1/e = 0.632 of the way is done. Stepping by frame time over
        // damping time would give 1 - 0.8^5 = 0.672 with 5 frames and 0.636 with 50, both outside
        // the tolerance.
        EXPECT_NEAR(animator->GetFloat("Move"), 0.632f, 0.001f) << frames;
    }
}

TEST_F(Animation, ASwingIsFinishedAndStrikesOnce) {
    animator->SetBool("Attack", true);
    RunFrames(1);
    // Attack is on for one frame, yet the swing must play on until 0.9.
    animator->SetBool("Attack", false);
    RunFrames(5);
    // The arm has turned 90 degrees about y, which carries the hand from two units ahead to two
    // units to the right.
    EXPECT_TRUE(Near(Where(Bone::HandR), {2, 1, 0}));
    EXPECT_EQ(animator->GetFloat("Grip"), 1);
    EXPECT_TRUE(animator->HasTag("Using"));
    RunFrames(10);
    EXPECT_EQ(Strikes(), 1);
    EXPECT_EQ(animator->StateName(), "Move");
    EXPECT_EQ(animator->GetInt("Swings"), 1);
    // Once the swing is over its curve lets go of Grip, which falls back to 0.
    EXPECT_EQ(animator->GetFloat("Grip"), 0);
}

TEST_F(Animation, ALongFrameFiresAnEventOncePerPass) {
    animator->SetBool("Attack", true);
    // At this speed a frame spans several passes of the looping clip. The event must fire for each
    // pass that reaches it, not once per frame.
    animator->SetFloat("Haste", 27);
    RunFrames(2);
    EXPECT_EQ(Strikes(), 3);
}

TEST_F(Animation, HandsReachAndHeadsLookWithoutDrifting) {
    float weight = 1;
    // The handler captures weight by reference, so setting it to 0 below takes effect in the next
    // frame.
    animator->Posed.Add(&*animator, [&] {
        animator->LookAt({5, 1.5f, 5}, 0.3f * weight, weight);
        animator->Reach(Bone::HandR, {{1, 1, 1}}, {0, -5, 0}, weight);
    });
    RunFrames(3);
    EXPECT_TRUE(Near(Where(Bone::HandR), {1, 1, 1}));
    // The target is √2 from the shoulder and both arm bones are 1 long, so the elbow bends at a
    // right angle. The hint far below pulls it down to about 1 - 0.71 = 0.29.
    EXPECT_LT(animator->GetBone(Bone::HandR)->Parent()->Position().y, 0.5f);
    EXPECT_TRUE(Near(animator->GetBone(Bone::Head)->Forward(), Normalized(Vec3(1, 0, 1))));
    weight = 0;
    RunFrames(1);
    // No clip moves these bones here, so they return to rest only if the earlier corrections were
    // not kept from frame to frame.
    EXPECT_TRUE(Near(Where(Bone::HandR), {0, 1, 2}));
    EXPECT_TRUE(Near(animator->GetBone(Bone::Head)->Forward(), Axis::Forward));
}

TEST_F(Animation, BadControllersNameTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"clip": "jig"})", "clip: there is no clip \"jig\""},
        {R"({"then": [{"to": "Dance", "at": 1}]})", "to: there is no such state"},
        {R"({"then": [{"to": "Move", "when": "Mood"}]})", "when: there is no parameter \"Mood\""},
        {R"({"then": [{"to": "Move", "when": "Move >= 1"}]})", "when: \"Move >= 1\" is not a condition"},
    };
    for (const auto& [state, message] : cases) {
        Resources::Provide("Bad", std::string("{\"from\": \"Moves\",\n\"layers\": {\"Base\": {\"states\": {\"New\": ") +
                                      state + "}}}}");
        EXPECT_EQ(ErrorOf([] { AnimatorController::Load("Bad"); }), fmt::format("Bad.json:2: {}", message));
    }
}

TEST(Curve, PassesThroughItsKeysWithoutOvershooting) {
    const auto curve = Parse<Curve<float>>(Json::Parse(R"({"0": 0, "0.1": 1, "0.9": 1, "2": 3})", "curve"));
    // Between the equal keys at 0.1 and 0.9 a smooth curve could bulge above 1; at 0.3 it must
    // not. Outside the keys the end values hold: 0 at -1 and 3 at 9.
    for (const auto& [at, value] : {std::pair(-1.0f, 0), {0.1f, 1}, {0.3f, 1}, {2, 3}, {9, 3}})
        EXPECT_FLOAT_EQ(curve.Evaluate(at), value) << at;
}

} // namespace
} // namespace mt::test
