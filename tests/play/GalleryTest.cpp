#include <cstdlib>

#include "actors/nodes/InteractableIslandObject.h"
#include "actors/nodes/IslandBox.h"
#include "engine/base/Resources.h"
#include "engine/model/terrain/Scatter.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "hud/DeadPopUp.h"
#include "kit/dialogs/Dialog.h"
#include "kit/dialogs/YesNoDialog.h"
#include "kit/hints/ModalBlockerUI.h"
#include "play/Builder.h"
#include "play/Creatures.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/EnergyModule.h"
#include "rules/player/ExperienceModule.h"
#include "rules/quests/QuestModule.h"
#include "screens/shop/SpecialOffers.h"
#include "services/BuildSettings.h"
#include "world/map/AreaIsland.h"
#include "world/map/GlobalMapUI.h"
#include "world/map/IslandMarkers.h"
#include "world/map/MapPointers.h"
#include "world/travel/StartTripUI.h"
#include "world/travel/TravelManager.h"

namespace mt::test {
namespace {

using testing::IsEmpty;
using testing::Le;
using testing::SizeIs;

/// A window shape, at the height of the other scenarios' pictures.
struct Shape {
    const char* name;
    IVec2 size;
};
constexpr Shape Narrow{"4x3", {960, 720}}, Wide{"16x9", {1280, 720}}, Widest{"21x9", {1680, 720}};

struct Look {
    LanguageType language;
    Shape shape;
};

/// Every language in every shape when MARROWTIDE_GALLERY is "full"; otherwise each language in one or two shapes, so
/// that every shape is seen, and Russian, the longest, at both ends.
std::vector<Look> Looks() {
    using enum LanguageType;
    const char* gallery = std::getenv("MARROWTIDE_GALLERY");
    if (!gallery || std::string_view(gallery) != "full")
        return {{en, Wide}, {es, Narrow}, {pt, Widest}, {ru, Narrow}, {ru, Widest}};
    std::vector<Look> looks;
    for (const LanguageType language : {en, es, pt, ru})
        for (const Shape& shape : {Narrow, Wide, Widest}) looks.push_back({language, shape});
    return looks;
}

/// Texts shown as their own key, where the language has a text for it, and formats left unfilled.
std::vector<std::string> RawTexts(LanguageType language) {
    const Json table = Json::Parse(Resources::LoadText("Localization/" + NameOf(language)), "localization");
    std::vector<std::string> raw;
    for (const Ref<Label>& label : VisibleLabels()) {
        const std::string& text = label->Text();
        const Json* localized = table.Find(text);
        const bool isKey = localized && localized->IsText() && localized->AsText() != text;
        if (isKey || text.find("{0") != std::string::npos)
            raw.push_back(fmt::format("{}: {}", label->Owner().Path(), text));
    }
    return raw;
}

/// Icons that show as the plain box that an image without a sprite is.
std::vector<std::string> MissingIcons() {
    std::vector<std::string> missing;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        auto* image = dynamic_cast<Image*>(&graphic);
        const bool inSight = painting.clip.value_or(Canvas::ScreenPlace().Box()).Overlaps(painting.place.Box());
        if (image && image->keepsAspect && !image->sprite && image->drawn && inSight && painting.tint.a > 0)
            missing.push_back(image->Owner().Path());
    });
    return missing;
}

/// The controls drawn that the Escape key stands for: of windows laid over each other, only the top one shows its way
/// back.
std::vector<std::string> WaysBack() {
    std::vector<std::string> shown;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        const Ref<KeyBinding> binding = graphic.Owner().Get<KeyBinding>();
        const bool inSight = painting.clip.value_or(Canvas::ScreenPlace().Box()).Overlaps(painting.place.Box());
        if (binding && binding->key == Key::Escape && graphic.drawn && inSight && painting.tint.a > 0)
            shown.push_back(graphic.Owner().Path());
    });
    return shown;
}

/// The controls that a key works, in reach, whose cap does not show: none, hidden, or off the screen.
std::vector<std::string> UncappedKeys() {
    std::vector<std::string> uncapped;
    for (const Ref<KeyBinding>& binding : Scene::FindAll<KeyBinding>()) {
        const Node& control = binding->Owner();
        if (!Pointers::Reaches(control) || control.GetInParents<Rect>()->alpha <= 0) continue;
        const Ref<KeyCap>& cap = binding->Cap();
        if (!cap || !cap->Owner().IsActive() || !Canvas::ScreenPlace().Box().Contains(cap->GetRect().Place().Box()))
            uncapped.push_back(control.Path());
    }
    return uncapped;
}

/// Texts of a control that its key's cap lies over.
std::vector<std::string> CoveredByCaps() {
    std::vector<std::string> covered;
    for (const Ref<KeyCap>& cap : Scene::FindAll<KeyCap>()) {
        const ScreenBox box = cap->GetRect().Place().Box();
        for (const Ref<Label>& label : VisibleLabels()) {
            if (label->Owner().IsInside(cap->Owner()) || !label->Owner().IsInside(*cap->Owner().Parent())) continue;
            const ScreenBox text = label->TextBox();
            const Vec2 overlap = glm::min(box.max, text.max) - glm::max(box.min, text.min);
            if (overlap.x > 2 && overlap.y > 2)
                covered.push_back(fmt::format("{}: {}", label->Owner().Path(), label->Text()));
        }
    }
    return covered;
}

/// Keys named on more than one cap in sight: a key presses one control only.
std::vector<std::string> DoubledCaps() {
    std::map<std::string, std::vector<std::string>> byName;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        const Ref<KeyCap> cap = graphic.Owner().Get<KeyCap>();
        if (!cap || !graphic.drawn || painting.tint.a <= 0) return;
        if (!Canvas::ScreenPlace().Box().Overlaps(painting.place.Box())) return;
        const Ref<Label> label = cap->Owner().GetInChildren<Label>();
        if (label) byName[label->Text()].push_back(cap->Owner().Parent()->Path());
    });
    std::vector<std::string> doubled;
    for (const auto& [name, controls] : byName)
        if (controls.size() > 1) doubled.push_back(fmt::format("{} on {}", name, fmt::join(controls, ", ")));
    return doubled;
}

/// Plays in one language and window shape, and takes pictures of what is on the screen, seeing to what code can
/// judge of them.
class Gallery : public testing::TestWithParam<Look> {
protected:
    Gallery() { Screen::SetSize(GetParam().shape.size); }

    LanguageType Language() const { return GetParam().language; }

    void Picture(Game& game, std::string_view what) {
        game.Frames(1);
        Shot(fmt::format("gallery/{}/{}-{}", NameOf(Language()), what, GetParam().shape.name));
        EXPECT_THAT(ClippedLabels(), IsEmpty()) << what;
        EXPECT_THAT(RawTexts(Language()), IsEmpty()) << what;
        EXPECT_THAT(MissingIcons(), IsEmpty()) << what;
        EXPECT_THAT(OverlappingControls(), IsEmpty()) << what;
        EXPECT_THAT(WaysBack(), SizeIs(Le(1u))) << what;
        EXPECT_THAT(UncappedKeys(), IsEmpty()) << what;
        EXPECT_THAT(CoveredByCaps(), IsEmpty()) << what;
        EXPECT_THAT(DoubledCaps(), IsEmpty()) << what;
    }

    Game::Options Options(std::function<void(SharedLogicCore&)> prepare = {}) {
        return {.prepare = std::move(prepare), .language = Language()};
    }
};

INSTANTIATE_TEST_SUITE_P(Played, Gallery, testing::ValuesIn(Looks()), [](const testing::TestParamInfo<Look>& info) {
    return fmt::format("{}_{}", NameOf(info.param.language), info.param.shape.name);
});

/// Taps, and lets the windows slide.
void Tap(Game& game, std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
        game.Tap(control);
        game.Seconds(0.4f);
    }
}

bool MentorSpeaks() { return Dialog::Current() && !Dialog::Current()->IsAnswered(); }

/// The islands of the build, in its order.
std::vector<std::string> Islands() {
    std::vector<std::string> islands;
    for (const std::string& scene : BuildSettings::Get().scenes)
        if (scene != SceneNames::PrivacyPolicyScene && scene != SceneNames::LoadingScene &&
            scene != SceneNames::WorldMap && !SceneNames::IsDeveloperScene(scene))
            islands.push_back(scene);
    return islands;
}

/// Those of the objects that do not stand on the ground: none below them, or too far below or above.
template <class Placed>
std::vector<std::string> Floating() {
    constexpr float Reach = 2, Tolerance = 0.35f;
    std::vector<std::string> floating;
    for (const Ref<Placed>& each : Scene::FindAll<Placed>()) {
        const Vec3 base = each->Owner().Position();
        const auto ground =
            Physics::Raycast({base + Axis::Up * Reach, -Axis::Up}, 2 * Reach, LayerMask::Of({"Ground"}));
        if (!ground || std::abs(ground->point.y - base.y) > Tolerance)
            floating.push_back(fmt::format("{} at ({}, {}, {})", each->Owner().Path(), base.x, base.y, base.z));
    }
    return floating;
}

/// The scenery strewn over the terrain that stands off the ground that is drawn and walked on: for each kind, how many
/// of its copies, and the worst of them.
std::vector<std::string> FloatingScenery() {
    constexpr float Reach = 2, Tolerance = 0.1f;
    std::vector<std::string> floating;
    // Room for the pieces of a base, which stand on the ground too.
    std::array<Hit, 32> hits;
    for (const Ref<Scatter>& scatter : Scene::FindAll<Scatter>())
        for (const Ref<Node>& kind : scatter->Owner().Children()) {
            int off = 0;
            float worst = 0;
            Vec3 worstAt;
            for (const Ref<MeshRenderer>& renderer : kind->GetAll<MeshRenderer>()) {
                // The terrain's own chunks lie below it too, each drawn once.
                if (renderer->Instances().empty()) continue;
                for (const Mat4& copy : renderer->WorldMatrices()) {
                    const Vec3 base(copy[3]);
                    const auto onTerrain = [&](const Hit& hit) { return hit.node == &scatter->Owner(); };
                    const std::span<Hit> below = Physics::RaycastAll({base + Axis::Up * Reach, -Axis::Up}, 2 * Reach,
                                                                     hits, LayerMask::Of({"Ground"}));
                    const auto ground = std::ranges::find_if(below, onTerrain);
                    const float gap = ground == below.end() ? Infinity : std::abs(ground->point.y - base.y);
                    if (gap <= Tolerance) continue;
                    ++off;
                    if (gap > worst) std::tie(worst, worstAt) = std::tie(gap, base);
                }
            }
            if (off > 0)
                floating.push_back(fmt::format("{}: {} off by up to {} at ({}, {}, {})", kind->Path(), off, worst,
                                               worstAt.x, worstAt.y, worstAt.z));
        }
    return floating;
}

TEST_P(Gallery, TheFirstStart) {
    // A first start takes the language of the system.
    struct SystemLanguage {
        explicit SystemLanguage(LanguageType language) { setenv("LANGUAGE", NameOf(language).c_str(), 1); }
        ~SystemLanguage() { unsetenv("LANGUAGE"); }
    } system(Language());
    Game game({.scene = "PrivacyPolicy", .fresh = true, .arrives = false, .language = Language()});
    game.Seconds(0.5f);
    Picture(game, "agreement");
    game.Tap("Toggle");
    game.Tap("Panel/Accept");
    game.WaitUntil([] { return IsTextShown(Localize("loading_islands_key")); });
    Picture(game, "loading");
    game.WaitForArrival();
    game.WaitUntil(MentorSpeaks, 5);
    game.Seconds(1);
    Picture(game, "mentor");
    for (game.Frames(3); MentorSpeaks(); game.Frames(3)) game.Press(Key::Enter);
    game.Seconds(1);
    Picture(game, "first-hint");
}

TEST_P(Gallery, EveryIsland) {
    Game game(Options([](SharedLogicCore& save) {
        auto& experience = save.Get<ExperienceModule>();
        while (experience.GetLvl() < 6) experience.AddExp(20);
    }));
    for (const std::string& scene : Islands()) {
        Travel(game, scene);
        game.Seconds(1);
        Picture(game, scene);
        game.Look({600, 0});
        game.Frames(3);
        Picture(game, scene + "-aside");
    }
}

TEST(IslandGround, BearsEveryPlacedObject) {
    Game game;
    for (const std::string& island : Islands()) {
        Travel(game, island);
        EXPECT_FALSE(Scene::FindAll<InteractableIslandObject>().empty()) << island;
        EXPECT_THAT(Floating<InteractableIslandObject>(), IsEmpty()) << island;
        EXPECT_THAT(Floating<IslandBox>(), IsEmpty()) << island;
        EXPECT_THAT(FloatingScenery(), IsEmpty()) << island;
    }
}

/// What of the chart (markers, pointers, timers and the island's button) the rest of the map's screen is drawn over.
std::vector<std::string> ChartUnderHud() {
    const GlobalMapUI& map = *GlobalMapUI::Instance();
    const Node& chart = *map.GetOnMapUiTransform();
    std::vector<std::pair<std::string, ScreenBox>> marks;
    std::vector<std::string> covered;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        if (!graphic.drawn || painting.tint.a <= 0 || graphic.color.a <= 0 || !graphic.Owner().IsInside(map.Owner()))
            return;
        if (auto* label = dynamic_cast<Label*>(&graphic); label && label->Text().empty()) return;
        const ScreenBox box = painting.place.Box();
        if (!box.Overlaps(Canvas::ScreenPlace().Box())) return;
        if (graphic.Owner().IsInside(chart)) return marks.emplace_back(graphic.Owner().Path(), box), void();
        for (const auto& [mark, markBox] : marks) {
            const Vec2 overlap = glm::min(box.max, markBox.max) - glm::max(box.min, markBox.min);
            if (overlap.x > 2 && overlap.y > 2)
                covered.push_back(fmt::format("{} under {}", mark, graphic.Owner().Path()));
        }
    });
    return covered;
}

/// What of the chart stands where it should not: a marker away from its island, which would name another; a pointer
/// away from the edges, out in the sea; and marks drawn over each other.
std::vector<std::string> ChartAstray() {
    const Node& chart = *GlobalMapUI::Instance()->GetOnMapUiTransform();
    const ScreenBox screen = Canvas::ScreenPlace().Box();
    std::vector<std::string> astray;
    for (const Ref<IslandMarker>& marker : Scene::FindAll<IslandMarker>()) {
        const Vec2 at = marker->GetRect().ScreenPosition();
        const Vec2 spot(Camera::Main()->WorldToScreen(marker->Spot()));
        if (screen.Overlaps(marker->GetRect().Place().Box()) && glm::distance(at, spot) > 1)
            astray.push_back(fmt::format("{} stands {} px from its island", marker->Owner().Path(),
                                         RoundToInt(glm::distance(at, spot))));
    }
    // The widest margin that pointers keep from an edge is 200 units, at the top.
    const float band = 210 * Canvas::ScaleFactor();
    for (const Ref<GlobalMapObjectPointer>& pointer : Scene::FindAll<GlobalMapObjectPointer>()) {
        const Vec2 at = pointer->GetRect().ScreenPosition();
        const Vec2 fromEdge = glm::min(at - screen.min, screen.max - at);
        if (pointer->Owner().Child(0).IsActive() && screen.Contains({at, at}) &&
            std::min(fromEdge.x, fromEdge.y) > band)
            astray.push_back(fmt::format("{} stands in the sea at ({}, {})", pointer->Owner().Path(), RoundToInt(at.x),
                                         RoundToInt(at.y)));
    }
    std::vector<std::pair<const Node*, ScreenBox>> marks;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        if (!graphic.drawn || painting.tint.a <= 0 || !graphic.Owner().IsInside(chart)) return;
        if (auto* label = dynamic_cast<Label*>(&graphic); label && label->Text().empty()) return;
        const Node* mark = &graphic.Owner();
        while (mark->Parent() != &chart) mark = mark->Parent().Get();
        const ScreenBox box = painting.place.Box();
        if (!box.Overlaps(screen)) return;
        for (const auto& [other, otherBox] : marks) {
            const Vec2 overlap = glm::min(box.max, otherBox.max) - glm::max(box.min, otherBox.min);
            if (other != mark && overlap.x > 2 && overlap.y > 2)
                astray.push_back(fmt::format("{} over {}", graphic.Owner().Path(), other->Path()));
        }
        marks.emplace_back(mark, box);
    });
    std::ranges::sort(astray);
    astray.erase(std::ranges::unique(astray).begin(), astray.end());
    return astray;
}

/// A point of open sea, where a finger drags the chart.
Vec2 OpenSea() {
    const Vec2 screen(Screen::Size());
    for (const Vec2& share :
         {Vec2(0.5f, 0.3f), Vec2(0.3f, 0.6f), Vec2(0.7f, 0.6f), Vec2(0.5f, 0.75f), Vec2(0.3f, 0.3f)})
        if (!Pointers::IsOverUi(screen * share)) return screen * share;
    throw Error("the chart has no open sea to drag");
}

/// Drags the chart as far as it goes each way, in the window's shape and in a few others, and sees that nothing of
/// the chart ever lies under the panels and buttons.
void ExpectChartClearOfHud(Game& game, std::string_view what) {
    const IVec2 shape = Screen::Size();
    for (const IVec2& size :
         {shape, IVec2(1000, 700), IVec2(shape.y * 4 / 3, shape.y), IVec2(shape.y * 21 / 9, shape.y)}) {
        game.Resize(size);
        game.Frames(3);
        EXPECT_THAT(ChartUnderHud(), IsEmpty()) << what << " at " << size.x << "x" << size.y;
        EXPECT_THAT(ChartAstray(), IsEmpty()) << what << " at " << size.x << "x" << size.y;
        for (const Vec2& way :
             {Vec2(1, 0), Vec2(1, 0), Vec2(0, 1), Vec2(0, 1), Vec2(-1, 0), Vec2(-1, 0), Vec2(-1, 0), Vec2(-1, 0),
              Vec2(0, -1), Vec2(0, -1), Vec2(0, -1), Vec2(0, -1), Vec2(1, 0), Vec2(1, 0)}) {
            const Vec2 from = OpenSea();
            game.DragAt(from, from + way * Vec2(size) * 0.3f);
            // Frame by frame while the chart glides on.
            for (int frame = 0; frame < 20; ++frame) {
                game.Frames(1);
                const std::string when = fmt::format("{} at {}x{}, {} frames after a drag by {}, {}", what, size.x,
                                                     size.y, frame, way.x, way.y);
                EXPECT_THAT(ChartUnderHud(), IsEmpty()) << when;
                EXPECT_THAT(ChartAstray(), IsEmpty()) << when;
            }
        }
    }
    game.Resize(shape);
    game.Frames(3);
    EXPECT_THAT(ChartUnderHud(), IsEmpty()) << what << " back in its own shape";
}

TEST_P(Gallery, TheWorldMap) {
    Game game(Options([](SharedLogicCore& save) {
        save.Get<IslandObjectsModule>().EnterIsland(SceneNames::HomeScene);
        save.Get<IslandObjectsModule>().ExitIsland(SceneNames::HomeScene);
        while (save.Get<ExperienceModule>().GetLvl() < 4) save.Get<ExperienceModule>().AddExp(20);
    }));
    Picture(game, "map");
    ExpectChartClearOfHud(game, "the chart");
    Picture(game, "map-dragged");
    AreaIsland& palmrest = TravelManager::Instance()->GetIslandByName("region1_palmrest");
    game.TapAt(Vec2(Camera::Main()->WorldToScreen(palmrest.Owner().Position())));
    game.Seconds(0.5f);
    Picture(game, "map-trip");
    // Palmrest is one grade above home: two full marks, drawn as a grade and not as a threat, since home, where
    // nobody wants the player dead, has the one; and home's marker is a safe one.
    int full = 0;
    for (const Ref<DifficultImage>& pip : Scene::FindAll<DifficultImage>()) {
        const Image& image = pip->Owner().Require<Image>();
        full += image.color.a == 1;
        EXPECT_THAT(image.sprite->Path(), testing::Not(testing::HasSubstr("skull")));
    }
    EXPECT_EQ(full, 2);
    const Vec3 home = TravelManager::Instance()->GetIslandByName("region1_home").Owner().Position();
    for (const Ref<OnIslandIcon>& marker : Scene::FindAll<OnIslandIcon>()) {
        if (glm::distance(marker->Spot(), home) > 20) continue;
        EXPECT_THAT(marker->Owner().Find("Icon")->Require<Image>().sprite->Path(), testing::HasSubstr("safe"));
    }
    game.Press(Key::Escape);
    game.Seconds(0.4f);

    // Copperhead lies where the panel opens, and the other islands' marks round it.
    game.Press(Key::T);
    game.Seconds(2);
    const Node& copperhead = TravelManager::Instance()->GetIslandByName("region1_copperhead").Owner();
    for (const Ref<IslandMarker>& marker : Scene::FindAll<IslandMarker>())
        if (glm::distance(marker->Spot(), copperhead.Position()) < 20) game.Tap(marker->Owner());
    game.Seconds(2);
    ASSERT_TRUE(IsTextShown(Localize("region1_copperhead_description")));
    Picture(game, "map-trip-copperhead");
    const IVec2 shape = Screen::Size();
    for (const IVec2& size : {IVec2(800, 450), IVec2(960, 720), IVec2(1680, 720), IVec2(1280, 701)}) {
        game.Resize(size);
        game.Frames(3);
        const std::string at = fmt::format("with the panel open at {}x{}", size.x, size.y);
        EXPECT_THAT(ChartUnderHud(), IsEmpty()) << at;
        EXPECT_THAT(ChartAstray(), IsEmpty()) << at;
        EXPECT_THAT(OverlappingControls(), IsEmpty()) << at;
        EXPECT_THAT(DoubledCaps(), IsEmpty()) << at;
        for (const char* button : {"Buttons/Inventory", "Buttons/FindRaft"})
            EXPECT_TRUE(Pointers::Reaches(*FindControl(button))) << button << " " << at;
    }
    game.Resize(shape);
    game.Press(Key::Escape);

    Rules<EnergyModule>().SpendEnergy(50);
    Tap(game, {"Energy/Refill"});
    Picture(game, "energy-refill");
    Rules<MoneyModule>().SpendMoney(static_cast<int>(Rules<MoneyModule>().GetMoneyAmount()) - 2);
    Tap(game, {"Panel/Buy"});
    Picture(game, "energy-refill-no-coins");
    Tap(game, {"CoinsShopUI/Panel/Close"});
    Tap(game, {"Panel/Watch"});
    Picture(game, "video");
}

// A developer's game: the store that charges nothing, and the offers that it sells.
TEST_P(Gallery, TheTestStore) {
    Game::Options options = Options([](SharedLogicCore& save) {
        save.Get<IslandObjectsModule>().EnterIsland(SceneNames::HomeScene);
        save.Get<IslandObjectsModule>().ExitIsland(SceneNames::HomeScene);
        while (save.Get<ExperienceModule>().GetLvl() < 4) save.Get<ExperienceModule>().AddExp(20);
    });
    options.developer = true;
    Game game(options);
    game.Restart(61);
    game.Seconds(0.4f);
    ASSERT_TRUE(SimpleUI::IsLastActiveSibling<SpecialOfferUI>());
    Picture(game, "special-offer");
    Tap(game, {"SpecialOfferUI/Panel/Close"});
    Picture(game, "map-offer-badge");
    Tap(game, {"OfferBadge", "SpecialOfferUI/Panel/Buy"});
    Picture(game, "purchase-sheet");
    Tap(game, {"Answers/Yes"});
    Picture(game, "reward");
}

TEST_P(Gallery, TheScreensAtHome) {
    Game game(Options([](SharedLogicCore& save) {
        auto& inventory = save.Get<PlayerInventoryModule>();
        for (const auto& [id, count] : ItemCounts{{"res_wood", 12}, {"res_stone", 9}, {"food_banana", 3}})
            inventory.Add(id, count);
        PutOn(save, EquipType::weapon, "tool_axe_stone", 1, 0.6f);
        auto& quests = save.Get<QuestModule>();
        quests.TakeQuest(*quests.GetQuestByID("start_quest"));
    }));
    game.Seconds(1);
    Picture(game, "hud");

    game.WalkTo(At(-1, 0, 5), 0.3f);
    game.Press(Key::B);
    game.Seconds(0.5f);
    Picture(game, "build");
    game.Press(Key::Escape);
    game.Seconds(0.5f);

    const Ref<Node> raft = Scene::FindTagged("RaftSpawn");
    game.WalkTo(raft->ToWorld({0, 0, -7}));
    game.LookAt(raft->Position() + Axis::Up * 2.0f);
    game.Send(InputEvents::KeyDown{Key::W});
    game.WaitUntil([] { return static_cast<bool>(YesNoDialog::Current()); }, 3);
    game.Send(InputEvents::KeyUp{Key::W});
    game.Seconds(0.5f);
    Picture(game, "raft-question");
    game.Tap("No");
    game.Seconds(1);

    game.Press(Key::I);
    game.Seconds(0.4f);
    Picture(game, "inventory");
    game.Tap(Pocket("res_wood"));
    Picture(game, "inventory-item");
    game.Press(Key::Escape);

    game.Press(Key::K);
    game.Seconds(0.4f);
    Picture(game, "craft");
    game.Press(Key::Escape);

    game.Press(Key::J);
    game.Seconds(0.4f);
    Picture(game, "quests");
    if (FindControl("Tip")) {
        Tap(game, {"Tip"});
        Picture(game, "quest-hint");
        game.Press(Key::Escape);
    }
    Tap(game, {"DailyTab"});
    Picture(game, "daily");
    game.Press(Key::Escape);

    Tap(game, {"Menu/Settings"});
    Picture(game, "settings");
    game.Press(Key::Escape);
    game.Seconds(0.4f);

    Tap(game, {"Menu/Shop"});
    for (const char* tab : {"Best", "Equipment", "Experience", "Gold", "BlackMark", "Resource", "Mail"}) {
        game.Tap(fmt::format("Tabs/{}", tab));
        game.Frames(2);
        Picture(game, fmt::format("shop-{}", tab));
    }
    Tap(game, {"Tabs/Best", "ShopAppChestFood/Buy"});
    Picture(game, "shop-card");
    Tap(game, {"PackWindow/Panel/Close"});
    game.Press(Key::Escape);
    game.Seconds(0.4f);

    Rules<PlayerStatsModule>().ProceedDamage(PlayerHealth() - 5);
    PlaceCreature("mob_jaguar", {0, 0, 2.5f}, 180);
    game.WaitUntil(SimpleUI::IsLastActiveSibling<DeadPopUp>, 8);
    game.Seconds(0.6f);
    Picture(game, "death");
    Rules<BlackMarkModule>().SpendMarks(Rules<BlackMarkModule>().GetMarksAmount());
    Tap(game, {"Mark/Button"});
    Picture(game, "death-no-marks");
}

} // namespace
} // namespace mt::test
