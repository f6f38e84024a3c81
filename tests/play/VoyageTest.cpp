/*
 * Plays voyages on the world map and checks what the screen shows against the state of the rules.
 * AtSea makes a save that starts on the map; from there Choose opens an island's panel, SailFast
 * makes the trip, GoAshore enters the island's scene and PutToSea leads back to the map. Restart
 * and LeaveFor let time pass while nobody plays, which is how the tests reach the middle or the
 * end of trips and countdowns. Helpers that ask for an island or the raft are used while the map
 * is open.
 */
#include "actors/death/PlayerDeath.h"
#include "actors/interactions/BoxInteraction.h"
#include "actors/nodes/InteractableIslandObject.h"
#include "actors/player/Player.h"
#include "actors/weapons/IDamageable.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "hud/DeadPopUp.h"
#include "kit/SimpleUI.h"
#include "play/Creatures.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/player/StatisticModule.h"
#include "rules/world/IslandObjectsModule.h"
#include "rules/world/RaftTravelModule.h"
#include "rules/world/RandomIslandsGeneratorModule.h"
#include "support/Game.h"
#include "world/map/AreaIsland.h"
#include "world/map/AreaManager.h"
#include "world/map/CameraMover.h"
#include "world/map/MapPointers.h"
#include "world/travel/RaftMover.h"
#include "world/travel/TravelManager.h"

namespace mt::test {
namespace {

/// A player who has left home once, and so starts on the world map.
Game::Options AtSea(std::function<void(SharedLogicCore&)> prepare = {}) {
    // Home is entered and left before the caller's own preparation runs, so that one may rely on
    // it, or enter an island again.
    return {.prepare = [prepare = std::move(prepare)](SharedLogicCore& save) {
        save.Get<IslandObjectsModule>().EnterIsland(HomeSceneName);
        save.Get<IslandObjectsModule>().ExitIsland(HomeSceneName);
        if (prepare) prepare(save);
    }};
}

AreaIsland& MapIsland(std::string_view id) { return TravelManager::Instance()->GetIslandByName(id); }
Vec2 OnScreen(std::string_view id) { return Vec2(Camera::Main()->WorldToScreen(MapIsland(id).Owner().Position())); }
int EnergyLeft() { return Rules<EnergyModule>().GetCurrentEnergy(); }

// The straight line to the mooring, not the length of the route and not the distance to the
// island's centre.
float DistanceTo(std::string_view id) {
    return glm::distance(RaftMover::Instance()->Owner().Position(), MapIsland(id).GetSwimToPoint());
}

// The raft has to arrive first, since the wait is for the button that is offered then. The scene's
// name changes before the arrival is over, hence the second wait.
void GoAshore(Game& game, std::string_view scene) {
    game.WaitUntil([] { return IsTextShown("Go ashore"); });
    game.Tap("Go ashore");
    game.WaitUntil([&] { return Scene::ActiveName() == scene; });
    game.WaitForArrival();
}

// Needs a scene with a raft in it. The walk ends some way short of the raft; the rest is done by
// looking at it and holding W until the question comes up that "Yes" answers.
void PutToSea(Game& game) {
    const Vec3 raft = Scene::FindTagged("RaftSpawn")->Position();
    game.WalkTo(raft, 8);
    game.LookAt(raft + Axis::Up);
    game.Press(Key::W, 4);
    game.Tap("Yes");
    game.WaitUntil([] { return Scene::ActiveName() == "globalMap_1"; });
    game.WaitForArrival();
}

// Taps the point where the island is drawn, so the island must be in view and not covered. The
// frames give its panel time to open.
void Choose(Game& game, std::string_view id) {
    game.TapAt(OnScreen(id));
    game.Frames(3);
}

// Returns when the raft is no longer under way, which is also so when the trip was refused.
// Callers therefore need enough energy, and learn from what follows whether the raft arrived.
void SailFast(Game& game, std::string_view id) {
    Choose(game, id);
    game.Tap("Start/Fast");
    game.WaitUntil([] { return !TravelManager::IsUnderWay(); }, 5);
}

/// Brings the middle of the screen near a place, as the map's own buttons do.
void GlideTo(Game& game, Vec3 place) {
    // The camera glides, so anything measured on the screen has to wait until it has settled.
    CameraMover::Instance()->SetPositionToMove(place);
    game.Seconds(3);
}

/// At the level at which the trader calls.
void AttractTrader(SharedLogicCore& save) {
    // Experience is added in small portions until the level is reached, so the save ends up at
    // level 5 or little above it, whatever it began with.
    auto& experience = save.Get<ExperienceModule>();
    while (experience.GetLvl() < 5) experience.AddExp(20);
}

TEST(VoyageTest, ATripGoesOnWhileTheGameIsClosedAndCanBeFinishedFast) {
    Game game({.prepare = Holding("tool_axe_stone")});
    PutToSea(game);
    Shot("map");
    // Measured before the raft leaves, as the whole that the later distance is compared with.
    const float wholeWay = DistanceTo("region1_palmrest");
    Choose(game, "region1_palmrest");
    EXPECT_TRUE(IsTextShown("1m 30s") && IsTextShown("Moored at"));
    Shot("map-trip-panel");
    game.Tap("Set sail");
    game.Frames(2);
    EXPECT_TRUE(IsTextShown("Sailing to") && !IsTextShown("Moored at"));
    game.Restart(43);
    // The trip takes 90 seconds and 43 of them passed while the game was closed: 43 / 90 is 0.48,
    // which leaves about 0.52 of the way.
    EXPECT_NEAR(DistanceTo("region1_palmrest") / wholeWay, 0.5, 0.06);
    EXPECT_TRUE(IsTextShown("Sailing to"));
    Shot("map-under-way");

    game.Seconds(5);
    game.Tap("Go");
    // Finishing the second half fast costs 2 of 100. The whole way home, sailed fast below, costs
    // 4 and leaves 94.
    EXPECT_EQ(EnergyLeft(), 98);
    GoAshore(game, "PalmrestLocation");

    const auto palms = Scene::FindAll<InteractableIslandObject>();
    game.WalkTo(palms.front()->Owner(), 2);
    game.Hold("Interaction", 5);
    EXPECT_GT(Rules<PlayerInventoryModule>().Count("res_wood"), 0);

    // The boar may move, so each pass of the loop aims anew at where it stands and goes two units
    // nearer. Once it is alerted the player waits for it to come within reach.
    const Creature& boar = FirstOfKind("mob_boar");
    while (!IsAlerted(boar)) game.WalkTo(boar.Owner().Position(), FromPlayer(boar) - 2);
    game.WaitUntil([&] { return FromPlayer(boar) < 2.6f; }, 10);
    while (!boar.IsDead) Strike(game, boar);
    Shot("palmrest-fight");
    EXPECT_LT(PlayerHealth(), 100);
    // Health may be a fraction, so it is rounded here as it is for the screen.
    EXPECT_TRUE(IsTextShown(std::to_string(RoundToInt(PlayerHealth()))));

    PutToSea(game);
    SailFast(game, HomeIslandId);
    EXPECT_EQ(EnergyLeft(), 94);
    EXPECT_TRUE(IsTextShown("Moored at"));
    GoAshore(game, HomeSceneName);
}

TEST(VoyageTest, AMapThatOpensDuringATripLooksAtTheRaft) {
    Game game(AtSea());
    Choose(game, "region1_copperhead");
    game.Tap("Set sail");
    // Comes back twenty seconds before the end of the trip, when the raft is far from where it set
    // out. A camera that opened on the place of departure would miss it by more than 2.
    game.Restart(Rules<RaftTravelModule>().GetTotalTime() - 20);
    EXPECT_LT(glm::distance(CameraMover::Instance()->GroundPoint(), RaftMover::Instance()->Owner().Position()), 2);
}

TEST(VoyageTest, EnterPressesOneButtonAtATime) {
    Game game(AtSea());
    Choose(game, "region1_palmrest");
    game.Press(Key::Escape);
    EXPECT_FALSE(IsTextShown("Set sail"));
    Choose(game, "region1_palmrest");
    game.Press(Key::Enter, 0.5f);
    EXPECT_TRUE(TravelManager::IsUnderWay());
    // Full energy shows that the one press of Enter started the ordinary trip and did not reach
    // the fast one, which costs energy.
    EXPECT_EQ(EnergyLeft(), 100);
    // Longer than the 90 seconds of the trip, so the raft has arrived on return.
    game.LeaveFor(100);
    game.WaitUntil([] { return IsTextShown("Go ashore"); }, 1);
    // Impatience does not start the fade again.
    for (int press = 0; press < 3; ++press) game.Press(Key::Enter, 0.5f);
    // The presses above already took time from the fade. Had one of them begun it anew, the scene
    // would change too late for this wait.
    game.WaitUntil([] { return Scene::ActiveName() != "globalMap_1"; }, 1.5f);
}

TEST(VoyageTest, NothingCanBeChosenBetweenTheEndOfTheClockAndTheArrival) {
    Game game(AtSea());
    Choose(game, "region1_palmrest");
    game.Tap("Start/Fast");
    Clock::Advance(2000);
    // The two assertions hold the moment in place: for the rules the trip is over, while on the
    // map the raft is still under way. Without that gap the expectations below would prove
    // nothing.
    ASSERT_FALSE(Rules<RaftTravelModule>().GetIsTravel());
    Choose(game, "region1_copperhead");
    ASSERT_TRUE(TravelManager::IsUnderWay());
    EXPECT_FALSE(IsTextShown("Set sail"));
    EXPECT_FALSE(IsTextShown("Go ashore"));
    game.WaitUntil([] { return IsTextShown("Go ashore"); }, 3);
    EXPECT_LT(DistanceTo("region1_palmrest"), 1);
}

TEST(VoyageTest, ReachingTheLighthouseWhileAwayOpensTheSecondRegionForGood) {
    Game game(AtSea());
    game.DragAt({1000, 650}, {1000, 50}, 0.5f);
    game.Seconds(2);
    Shot("map-mist");
    game.Tap("Widow's Light");
    game.Seconds(2);
    Shot("map-lighthouse-panel");
    game.Tap("Set sail");
    game.Seconds(0.5f);
    // The first attempt is made without the goods the island requires. The refusal has to be
    // closed with "Yes" before the panel can be used again.
    EXPECT_TRUE(IsTextShown(Localize("not_enough_resources")));
    game.Tap("Yes");
    game.Seconds(0.5f);

    // Adds just what the island's own configuration asks for, so the test holds when the
    // requirements change.
    for (const auto& [item, count] : MapIsland("region1_lighthouse").Config().Requirements)
        Rules<PlayerInventoryModule>().Add(item, count);
    game.Tap("Set sail");
    // Setting sail opens nothing yet; the region opens on arrival, which happens while the game is
    // closed for the 200 seconds below.
    EXPECT_FALSE(MapIsland("region2_ironfang").CanTravel());
    game.Restart(200);
    game.Seconds(2);
    EXPECT_TRUE(IsTextShown("Ironfang"));
    EXPECT_FALSE(IsTextShown("Go ashore"));
    Shot("map-second-region");

    SailFast(game, "region2_ironfang");
    // A second restart, after the region has been visited, shows that the opening is kept in the
    // save and that its cover does not come back.
    game.Restart();
    EXPECT_TRUE(MapIsland("region2_blackgull").CanTravel());
    EXPECT_EQ(Material::Load("Materials/SecondRegionCover")->GetFloat("_blend"), 0);
}

TEST(VoyageTest, ATimedIslandIsAnnouncedCountsDownAndSinksOnceTheRaftHasLeft) {
    Game game(AtSea(AttractTrader));
    EXPECT_TRUE(IsTextShown("Pilar's Market"));
    Shot("map-announcement");
    game.Tap("Show on the map");
    game.Seconds(2.5f);
    // Matches 01:59:50 to 01:59:59, so the few seconds the test has used do not matter.
    EXPECT_TRUE(IsTextShown("01:59:5"));
    Choose(game, "event_trader");
    EXPECT_TRUE(IsTextShown("Handed to Pilar")) << "what the counts count: the goods given, not those carried";
    Shot("map-trader-panel");
    game.Tap("Set sail");

    // The island has two hours, 7200 seconds, so its time is up by 100 seconds. It stays active
    // all the same while the raft lies there, and begins to sink after the raft has left.
    game.LeaveFor(7300);
    game.Seconds(1.5f);
    EXPECT_TRUE(IsTextShown("00:00:00"));
    EXPECT_TRUE(Rules<RandomIslandsGeneratorModule>().GetIslandActive("event_trader"));
    SailFast(game, HomeIslandId);

    // While it sinks it can still be chosen, though its contract is closed.
    Choose(game, "event_trader");
    // Counts the visible entries, as the list may keep hidden ones.
    EXPECT_EQ(std::ranges::count_if(FindControl("Needs/Items")->Children(),
                                    [](const Ref<Node>& need) { return need->IsActiveSelf(); }),
              0);
    game.Tap("Start/Fast");
    game.Seconds(0.5f);
    EXPECT_TRUE(IsTextShown(Localize("island_inactive")));
    game.Tap("Yes");
    EXPECT_FALSE(IsTextShown("Set sail"));
    game.WaitUntil([] { return !MapIsland("event_trader").CanTravel(); }, 5);
    EXPECT_FALSE(IsTextShown("00:00:00"));
}

TEST(VoyageTest, TheTraderTakesHerOrderOnHerIsland) {
    Game game(AtSea(AttractTrader));
    game.Tap("Close");
    game.Seconds(0.4f);
    const TradeLines order = *Rules<TradeIslandModule>().GetInfo();
    // The order names its goods by hash, while the inventory wants the id. The full amount needed
    // is added, so that the order can be completed.
    for (const auto& [hash, line] : order) Rules<PlayerInventoryModule>().Add(Definitions::Item(hash).Id, line.Needed);
    game.Tap("Buttons/Inventory");
    game.Seconds(0.4f);
    EXPECT_TRUE(FindControl("Pockets"));
    game.Press(Key::Escape);
    game.Seconds(0.4f);
    SailFast(game, "event_trader");
    GoAshore(game, "TraderLocation");

    game.WalkTo(Scene::Find<TraderInteraction>()->Owner());
    Shot("trader-pilar");
    game.Tap("Interaction");
    game.Seconds(0.5f);
    // Goes through the pockets up to the first empty one, so the goods must lie there without a
    // gap. Each is dragged to the control that bears its item's id.
    for (int slot = 0; !Rules<PlayerInventoryModule>().GetAt(slot)->IsEmpty(); ++slot)
        game.Drag(fmt::format("Pockets/Cell{}", slot), Rules<PlayerInventoryModule>().GetAt(slot)->ItemId());
    const size_t mail = Rules<MailStorageModule>().GetAllItems().size();
    game.Tap("GetReward");
    EXPECT_GT(Rules<MailStorageModule>().GetAllItems().size(), mail);
}

TEST(VoyageTest, OnlyAFastTripReachesTheWreck) {
    Game game(AtSea([](SharedLogicCore& save) {
        save.Get<StatisticModule>().StoreTempStats(TemporaryStats::LastIsland, "BlackgullLocation");
    }));
    game.Tap("Close");
    game.Seconds(0.4f);
    // Matches 1:20 to 1:29, so there is less time left than the ordinary trip takes. The fast trip
    // is still in time.
    EXPECT_TRUE(IsTextShown("00:01:2"));
    Choose(game, "event_wreck");
    game.Tap("Set sail");
    game.Seconds(0.5f);
    EXPECT_TRUE(IsTextShown(Localize("not_enough_time")));
    game.Tap("Yes");
    game.Tap("Start/Fast");
    GoAshore(game, "WreckLocation");
}

TEST(VoyageTest, AnIslandThatIsRetiredAndStartedAtOnceStaysAfloat) {
    Game game(AtSea(AttractTrader));
    // 9000 seconds is two and a half hours, past the two hours the trader stays. She is retired
    // and called again in one go as the game loads.
    game.Restart(9000);
    game.Seconds(4.5f);
    EXPECT_TRUE(MapIsland("event_trader").CanTravel());
    // The wait above gives a sinking time to show; a model that had begun to sink would stand
    // below 0.
    EXPECT_EQ(MapIsland("event_trader").Owner().Find("Model")->Position().y, 0);
}

TEST(VoyageTest, ShortOfEnergyTheRefillOpensAndChargesOnceAndFullNothing) {
    Game game(AtSea([](SharedLogicCore& save) {
        // Leaves 2 of 100, less than the fast trip costs, so the button opens the refill instead
        // of sailing.
        save.Get<EnergyModule>().SpendEnergy(98);
        save.Get<MoneyModule>().AddMoney(100);
    }));
    const auto coins = Rules<MoneyModule>().GetMoneyAmount();
    Choose(game, "region1_palmrest");
    game.Tap("Start/Fast");
    game.Seconds(0.5f);
    Shot("map-refill");
    const Ref<Node> buy = FindControl("Panel/Buy");
    game.Tap(buy);
    // Raises the click directly after the tap, as a second press in the same moment. The price of
    // 25 must be taken once.
    buy->Require<Button>().onClick.Raise();
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins - 25);
    game.Seconds(0.5f);
    EXPECT_TRUE(IsTextShown("100/100"));
    // What is still missing after the refill.
    EXPECT_THAT(std::string(AsText(Files::Read(DataFolder::Path() / "analytics.jsonl").value())),
                testing::HasSubstr(R"({"change":0,"currentenergy":100})"));
    // The refill does not start the trip that led to it.
    EXPECT_FALSE(TravelManager::IsUnderWay());

    // Full, the button can still be pressed, and takes nothing.
    game.Press(Key::Escape);
    game.Seconds(0.5f);
    game.Tap("Energy/Refill");
    game.Seconds(0.5f);
    EXPECT_TRUE(buy->Require<Button>().IsInteractable());
    game.Tap(buy);
    EXPECT_EQ(Rules<MoneyModule>().GetMoneyAmount(), coins - 25);
}

TEST(VoyageTest, WhoDiesAbroadIsLedBackToTheCorpse) {
    Game game(AtSea([](SharedLogicCore& save) { save.Get<PlayerInventoryModule>().Add("res_wood", 1); }));
    SailFast(game, "region1_palmrest");
    GoAshore(game, "PalmrestLocation");
    // Beyond the mini map's reach from the beach.
    game.WalkTo(FindPlayer()->Position() + Axis::Forward * 45.0f, 3);
    // Kept before the death, because the player wakes elsewhere and the corpse must lie here.
    const Vec3 place = FindPlayer()->Position();
    FindPlayer()->Require<IDamageable>().Damage(1000, *FindPlayer());
    game.WaitUntil([] { return SimpleUI::IsLastActiveSibling<DeadPopUp>(); }, 5);
    game.Tap("Free/Button");
    game.WaitUntil([] { return Scene::ActiveName() != "PalmrestLocation"; });
    game.WaitForArrival();

    // Compares addresses: the indicator must point at the very node of the island on the map.
    EXPECT_EQ((*DeathIndicator::Pointer)->GetTarget(), &MapIsland("region1_palmrest").Owner());
    SailFast(game, "region1_palmrest");
    GoAshore(game, "PalmrestLocation");
    EXPECT_LT(glm::distance(Scene::Find<DeadPlayer>()->Owner().Position(), place), 1);
    Shot("corpse-pointer");
    EXPECT_TRUE(FindControl("pointer"));
}

TEST(VoyageTest, TheCorpseAtHomeHasNoCountdown) {
    Game game(AtSea([](SharedLogicCore& save) {
        save.Get<PlayerInventoryModule>().Add("res_wood", 1);
        auto& islands = save.Get<IslandObjectsModule>();
        // AtSea has already left home, so the player goes back, dies and is revived there, and
        // leaves again to start on the map. The death has to be registered while the island is
        // entered.
        islands.EnterIsland(HomeSceneName);
        islands.RegisterDeath({});
        islands.RessurectForFree();
        islands.ExitIsland(HomeSceneName);
    }));
    Screen::SetSize({1024, 768});
    game.Frames(2);
    EXPECT_TRUE(IsTextShown("∞"));
    Shot("map-corpse-at-home");
}

TEST(VoyageTest, TheCorpseIsMarkedAndPointedAtWhileItLasts) {
    Game game(AtSea([](SharedLogicCore& save) {
        save.Get<PlayerInventoryModule>().Add("res_wood", 1);
        auto& islands = save.Get<IslandObjectsModule>();
        islands.EnterIsland("PalmrestLocation");
        islands.RegisterDeath({});
        islands.RessurectForFree();
    }));
    // Matches 9:50 to 9:59, the first seconds of a countdown of ten minutes.
    EXPECT_TRUE(IsTextShown("9:5"));
    Shot("map-corpse");
    game.DragAt({900, 500}, {300, 500});
    game.Seconds(2);
    Shot("map-pointers");
    game.Tap((*DeathIndicator::Pointer)->Owner().Find("Pin"));
    game.Seconds(2.5f);
    EXPECT_LT(glm::distance(CameraMover::Instance()->GroundPoint(), MapIsland("region1_palmrest").Owner().Position()),
              3);
    // 600 seconds are the whole ten minutes, so the corpse is gone and the indicator with it.
    game.LeaveFor(600);
    game.Frames(2);
    EXPECT_FALSE(*DeathIndicator::Pointer);
}

TEST(VoyageTest, OnlyWhatIsOutOfSightIsPointedAt) {
    Screen::SetSize({960, 720});
    Game game(AtSea());
    // Names what the visible pointers point at. A pointer whose pin is hidden exists but does not
    // count.
    const auto pointedAt = [] {
        std::vector<std::string> targets;
        for (const Ref<GlobalMapObjectPointer>& pointer : Scene::FindAll<GlobalMapObjectPointer>())
            if (pointer->Owner().Find("Pin")->IsActiveSelf()) {
                // An island's pointer follows its model.
                const Ref<Node>& target = pointer->GetTarget();
                targets.push_back(target->Name() == "Model" ? target->Parent()->Name() : target->Name());
            }
        return targets;
    };
    // The lighthouse comes to stand in the band along the top that the pointers keep clear of.
    const Vec3 lighthouseAt = MapIsland("region1_lighthouse").Owner().Position();
    GlideTo(game, lighthouseAt - Vec3(0, 0, 52));
    const Vec3 lighthouse = Camera::Main()->WorldToScreen(lighthouseAt);
    // The band is 200 canvas units high, scaled to pixels: at a factor of 0.5 it starts at 720 -
    // 100 = 620. Both assertions make sure that the lighthouse is inside the band and yet on the
    // screen.
    ASSERT_GT(lighthouse.y, 720 - 200 * Canvas::ScaleFactor());
    ASSERT_LT(lighthouse.y, 720);
    EXPECT_THAT(pointedAt(), testing::IsEmpty());
    for (int drag = 0; drag < 2; ++drag) game.DragAt({480, 650}, {480, 100});
    game.Seconds(2);
    EXPECT_THAT(pointedAt(), testing::Contains("Home"));
}

TEST(VoyageTest, TheCameraZoomsBackAndReturnsFromBeyondTheOpenSea) {
    Game game(AtSea());
    game.WheelAt({640, 100}, 20);
    EXPECT_LT(Camera::Main()->fieldOfView, 12);
    // A place beyond the open sea, where the camera may not stay. After the extra second it must
    // be back on permitted ground with its zoom restored.
    GlideTo(game, {0, 0, 70});
    game.Seconds(1);
    EXPECT_NEAR(Camera::Main()->fieldOfView, 14, 1);
    EXPECT_TRUE(AreaManager::Instance()->CanMoveCam(CameraMover::Instance()->GroundPoint()));
    game.DragAt({400, 200}, {400, 600});
    EXPECT_LT(CameraMover::Instance()->GroundPoint().z, 40);
}

TEST(VoyageTest, TheRaftFindsAWayBetweenAnyTwoIslands) {
    Game game(AtSea());
    for (const Island& from : Definitions::GetAll<Island>())
        for (const Island& to : Definitions::GetAll<Island>()) {
            // Leaves out an island paired with itself and the second order of a pair: of A, B and
            // C it tries A-B, A-C and B-C.
            if (from.Id >= to.Id) continue;
            SCOPED_TRACE(from.Id + " " + to.Id);
            EXPECT_TRUE(RaftTravelModule::GetRoute(from.Id, to.Id));
            const Vec3 mooring = MapIsland(to.Id).GetSwimToPoint();
            std::optional<NavPath> way;
            // The rules' route and the path through the scene are separate and both must exist.
            // The callback writes to a local variable, so the wait has to stay within this pass of
            // the loop.
            Navigation::RequestPath(&Scene::Top(), MapIsland(from.Id).GetSwimToPoint(), mooring,
                                    [&](const NavPath& found) { way = found; });
            game.WaitUntil([&] { return way.has_value(); });
            ASSERT_FALSE(way->empty());
            // A path may end short of its goal, so its last point is compared with the mooring.
            EXPECT_LT(glm::distance(way->back(), mooring), 1);
        }
}

TEST(VoyageTest, EveryIslandsPanelFitsInRussian) {
    Game::Options options = AtSea(AttractTrader);
    options.language = LanguageType::ru;
    Game game(options);
    EXPECT_EQ(ClippedLabels(), std::vector<std::string>());
    game.Tap("Close");
    for (const Island& island : Definitions::GetAll<Island>()) {
        // Opened by a call and not by a tap, so islands that are out of view or closed are covered
        // too.
        TravelManager::Instance()->ShowStartTripInformationCanvas(island.Id);
        game.Frames(2);
        EXPECT_EQ(ClippedLabels(), std::vector<std::string>()) << island.Id;
    }
}

class LandingTest : public testing::TestWithParam<const char*> {};

TEST_P(LandingTest, ThePlayerStandsOnTheBeachByTheRaft) {
    // The parameter is the scene's name without its ending: "Palmrest" loads "PalmrestLocation".
    Game game({.scene = std::string(GetParam()) + "Location"});
    EXPECT_GT(FindPlayer()->Position().y, 10.2f);
    EXPECT_LT(glm::distance(FindPlayer()->Position(), Scene::FindTagged("RaftSpawn")->Position()), 15);
    Shot(std::string("island-") + GetParam());
}

// The parameter also serves as the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Voyage, LandingTest,
                         testing::Values("Palmrest", "Copperhead", "Ironfang", "Blackgull", "Trader", "Wreck"),
                         [](const auto& test) { return std::string(test.param); });

} // namespace
} // namespace mt::test
