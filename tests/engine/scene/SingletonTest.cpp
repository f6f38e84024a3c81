/*
 * Tests singletons that are made when first asked for, in two kinds: those that outlive scenes and
 * those that go with theirs. Instance creates one if need be, while HasInstance just looks. The
 * tests follow creation from a template, duplicates, single deaths, quitting and the destruction
 * of all at once, checking each time whether Instance gives the same object, a new one or none.
 */
#include "engine/scene/Singleton.h"
#include "support/Test.h"

namespace mt::test {
namespace {

Global<int> awakenings;

struct Harbour : SingletonTrellact<Harbour> {
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(berths)); }
    void OnAwake() override { ++*awakenings; }
    int berths = 0;
};

struct Lookout : SingletonTrellact<Lookout> {
    // Asks for another singleton while being released, when none may be made on demand.
    void OnReleaseResource() override { EXPECT_FALSE(Harbour::Instance()); }
};

struct Tide : SceneSingleton<Tide> {};

/// Renamed, it would lose its template.
struct Beacon : SingletonTrellact<Beacon> {
    // Makes a missing template an error. Lookout, which does not set it, is made without one.
    static constexpr bool MadeFromTemplate = true;
    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(range)); }
    int range = 0;
};

TEST(Singleton, IsMadeOnceAndOutlivesScenes) {
    RegisterComponents<Harbour>();
    Resources::Provide("Singletones/Harbour", R"({"components": {"Harbour": {"berths": 3}}})");
    Resources::Provide("Scenes/Empty", "{}");
    EXPECT_FALSE(Harbour::HasInstance());
    // The refs are kept to compare identity later and to notice when an instance has died.
    const Ref harbour = Harbour::Instance();
    const Ref tide = Tide::Instance();
    EXPECT_EQ(harbour->berths, 3);
    EXPECT_EQ(harbour->Owner().Name(), "~Harbour");
    EXPECT_EQ(tide->Owner().Name(), "~Tide");

    Scene::Open("Empty");
    EXPECT_EQ(Harbour::Instance(), harbour);
    EXPECT_FALSE(tide);
    EXPECT_TRUE(Tide::Instance());
}

// One that is made from its template is never made without it, and one that is not may be.
TEST(Singleton, OneMadeFromItsTemplateFailsLoudlyWithoutIt) {
    RegisterComponents<Beacon>();
    EXPECT_EQ(ErrorOf([] { Beacon::Instance(); }), "the singleton Beacon has no template Singletones/Beacon");
    EXPECT_FALSE(Beacon::HasInstance());
    EXPECT_TRUE(Lookout::Instance());

    Resources::Provide("Singletones/Beacon", R"({"components": {"Beacon": {"range": 12}}})");
    EXPECT_EQ(Beacon::Instance()->range, 12);
}

TEST(Singleton, ADuplicateGoesWithoutBlockingOthers) {
    const Ref harbour = Harbour::Instance();
    const Ref tide = Tide::Instance();
    // The refs are to the nodes, because the two kinds treat a duplicate differently: a second
    // Harbour takes its whole node with it, a second Tide is removed and its node stays.
    const Ref secondHarbour(Node::Create("Second").Add<Harbour>().Owner());
    const Ref secondTide(Node::Create("Second").Add<Tide>().Owner());
    Frame::Step(0.01f);

    EXPECT_FALSE(secondHarbour);
    EXPECT_TRUE(secondTide && !secondTide->Get<Tide>());
    // The duplicate goes without OnAwake being called, so the count stays at that of the first.
    EXPECT_EQ(*awakenings, 1);
    EXPECT_EQ(Harbour::Instance(), harbour);
    EXPECT_EQ(Tide::Instance(), tide);
    EXPECT_TRUE(Lookout::Instance());
}

TEST(Singleton, OneDyingAloneStopsNoOtherFromBeingMade) {
    const Ref harbour = Harbour::Instance();
    const Ref tide = Tide::Instance();
    // One loses its node at once, the other just its component by a plain Destroy. After either,
    // Instance must make a new object instead of returning the dying one.
    harbour->Owner().DestroyNow();
    tide->Destroy();

    EXPECT_TRUE(Lookout::Instance());
    EXPECT_TRUE(Tide::Instance() && Tide::Instance() != tide);
    EXPECT_TRUE(Harbour::Instance() && Harbour::Instance() != harbour);
}

TEST(Singleton, NoneIsMadeAfterQuit) {
    const Ref harbour = Harbour::Instance();
    Frame::Quit();
    EXPECT_EQ(Harbour::Instance(), harbour);
    EXPECT_FALSE(Lookout::Instance() || Tide::Instance());
    // Looks among inactive objects too, to be sure the refused request left nothing in the scene.
    EXPECT_FALSE(Scene::Find<Lookout>(Inactive::Include));
}

TEST(Singleton, DestroyAllBringsNoneBackUntilItIsDone) {
    const Ref first = Harbour::Instance();
    // Made so that its release hook runs during DestroyAll and asks for Harbour there.
    Lookout::Instance();
    SingletonTrellacts::DestroyAll();
    EXPECT_FALSE(Harbour::HasInstance() || Lookout::HasInstance());

    EXPECT_TRUE(Harbour::Instance() && Harbour::Instance() != first);
    // Just the new Harbour is registered, so nothing was brought back during the destruction.
    EXPECT_EQ(SingletonTrellacts::Singhletons->size(), 1);
}

} // namespace
} // namespace mt::test
