/*
 * Tests how node templates in JSON become nodes and components: nesting, overrides, links between
 * components and calls bound to events. Lamp supplies a field of each sort, and the fixture
 * provides a lamp template and a mast that uses it twice. The tests then instantiate, clone and
 * finally feed in broken content, where the error must name the place and nothing may be left
 * over.
 */
#include "engine/scene/Probe.h"

namespace mt::test {
namespace {

struct Lamp : Component {
    struct Wick {
        void Declare(Fields& fields) { fields.Required(MT_FIELD(node)); }
        Ref<Node> node;
    };

    void Declare(Fields& fields) override {
        fields.Required(MT_FIELD(oil));
        fields.Optional(MT_FIELD(twin));
        fields.Optional(MT_FIELD(wicks));
        fields.Optional(MT_FIELD(onLit));
    }
    // Lets content name Fill as the target of an event, as the mast's onLit does.
    void Expose(Operations& operations) override { operations.Add("Fill", &Lamp::Fill); }
    void Fill(int amount) { oil += amount; }

    int oil = 0;
    Ref<Lamp> twin;
    std::vector<Wick> wicks;
    Event<int> onLit;
};

class Templates : public testing::Test {
    void SetUp() override {
        RegisterComponents<Lamp, Probe>();
        // Lets a node write oil directly, as the mast's first lamp does with 5, in place of a
        // whole components block.
        RegisterShorthand("oil", "Lamp", "oil");
        Resources::Provide("Kit/Lamp",
                           R"({"tag": "Light", "components": {"Lamp": {"oil": 1, "wicks": [{"node": "Wick"}]}},
            "children": [{"name": "Wick"}, {"name": "Shade", "children": [{"name": "Moth"}]}]})");
        // The first lamp has no name and takes the last part of its template's path, which is why
        // links and lookups find it as Lamp. Null removes a child. A link path starts from the
        // node that holds it.
        Resources::Provide("Mast", R"({"children": [
            {"from": "Kit/Lamp", "oil": 5, "set": {"Shade/Moth": null, "Wick": {"position": [0, 2, 0]}}},
            {"name": "Spare", "from": "Kit/Lamp", "components": {"Lamp": {"twin": "../Lamp", "onLit": [
                {"target": "../Lamp", "call": "Fill"}, {"call": "Fill", "with": 100},
                {"target": "Shade", "call": "SetActive", "with": false}]}}}]})");
    }
};

TEST_F(Templates, CopyOverrideAndLink) {
    Node& mast = Instantiate("Mast", Pose{{1, 0, 0}});
    Lamp& spare = mast.Find("Spare")->Require<Lamp>();
    EXPECT_EQ(spare.twin->oil, 5);
    // The mast stands at x = 1 and the override lifts the wick by 2, hence (1, 2, 0).
    EXPECT_TRUE(Near(spare.twin->wicks.at(0).node->Position(), {1, 2, 0}));
    EXPECT_FALSE(mast.Find("Lamp/Shade/Moth"));
    EXPECT_TRUE(mast.Find("Spare/Shade/Moth"));
    EXPECT_EQ(Scene::FindAllTagged("Light").size(), 2);

    // Clear must spare the calls that come from the content, as the next line still relies on
    // them.
    spare.onLit.Clear();
    // A call without a fixed value receives the raised one, so the twin goes from 5 to 15. With a
    // fixed 100 the spare goes from 1 to 101.
    spare.onLit.Raise(10);
    EXPECT_EQ(spare.twin->oil, 15);
    EXPECT_EQ(spare.oil, 101);
    EXPECT_FALSE(mast.Find("Spare/Shade")->IsActive());
}

TEST_F(Templates, AClonePointsIntoItselfButKeepsOuterLinks) {
    Node& mast = Instantiate("Mast");
    Lamp& spare = mast.Find("Spare")->Require<Lamp>();
    spare.oil = 7;
    Lamp& clone = spare.Owner().Clone(mast).Require<Lamp>();
    // The twin lies outside the copied branch, so both lamps share it. The wick lies inside, so
    // the clone must point to its own.
    EXPECT_EQ(clone.twin, spare.twin);
    EXPECT_EQ(clone.wicks.at(0).node->Parent(), &clone.Owner());
    clone.onLit.Raise(0);
    // The clone starts from the changed 7, not the template's 1, and its call without a target
    // fills itself: 7 + 100.
    EXPECT_EQ(clone.oil, 107);
    EXPECT_EQ(spare.oil, 7);
}

TEST_F(Templates, BadContentNamesItsPlaceAndLeavesNothingBehind) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("components": {"Lump": {}})", "Lump: unknown component"},
        {R"("components": {"Lamp": {}})", "Lamp: \"oil\" is missing"},
        {R"("components": {"Lamp": {"oil": 1, "oli": 2}})", "oli: unknown field"},
        {R"("oil": "lots")", "oil: expected a whole number"},
        {R"("colour": 1)", "colour: unknown field"},
        {R"("layer": "Attic")", "layer: unknown layer"},
        {R"("from": "Kit/Torch")", "from: there is no template \"Kit/Torch\""},
        {R"("from": "Broken")", "from: the template contains itself"},
        {R"("from": "Kit/Lamp", "set": {"Shade/Fly": {}})", "Shade/Fly: \"Shade\" has no child \"Fly\""},
        {R"("from": "Kit/Lamp", "components": {"Lamp": {"twin": "../Gone"}})", "twin: there is no \"../Gone\""},
        {R"("from": "Kit/Lamp", "components": {"Lamp": {"twin": "Wick"}})", "twin: \"Wick\" has no Lamp"},
        {R"("from": "Kit/Lamp", "components": {"Lamp": {"onLit": [{"call": "Spill"}]}})", "call: no component of"},
    };
    for (const auto& [child, message] : cases) {
        ResetGlobals();
        Resources::Provide("Broken",
                           fmt::format("{{\"components\": {{\"Probe\": {{}}}},\n\"children\": [{{{}}}]}}", child));
        // Compares just the beginning, since some of the expected messages are cut short.
        EXPECT_THAT(ErrorOf([] { Instantiate("Broken"); }),
                    testing::StartsWith(fmt::format("Broken.json:2: {}", message)));
        EXPECT_EQ(Scene::Top().ChildCount(), 0);
        EXPECT_EQ(Probe::TakeTrace(), "");
    }
}

} // namespace
} // namespace mt::test
