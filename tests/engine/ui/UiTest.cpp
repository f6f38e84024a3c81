/*
 * Opens small screens from JSON, gives them input or changes, and compares the sizes, offsets,
 * texts and callbacks that result. Open() must come before At(), which looks up paths under the
 * opened screen. Callbacks append to one trace string, so a single comparison at the end shows
 * both what ran and in which order. The Atlas tests at the end use no screen: they ask the shared
 * atlas for sprites at given scales.
 */
#include "engine/Engine.h"
#include "engine/base/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Ui.h"
#include "support/Driver.h"
#include "support/Shot.h"

namespace mt::test {
namespace {

/// Counts how often the drawing asks it to foresee its picture.
class Foreseeing : public Graphic {
public:
    int asked = 0;
    void Draw(DrawList& /*list*/, const Painting& /*painting*/) override {}
    void Foresee(const Painting& /*painting*/) override { ++asked; }
};

class Ui : public testing::Test, public Tracked {
protected:
    Ui() { Screen::SetSize({1920, 1080}); }

    void Open(std::string_view children) {
        Resources::Provide("Screen",
                           fmt::format(R"({{"components": {{"Canvas": {{}}}}, "children": [{}]}})", children));
        screen = Instantiate("Screen");
        game.Frames(1);
    }

    template <class T>
    T& At(std::string_view path) const {
        return screen->Find(path)->Require<T>();
    }

    Driver game{RegisterEngineComponents};
    Ref<Node> screen;
    std::string trace;
};

TEST_F(Ui, RectanglesFollowTheWindow) {
    Open(R"({"name": "Bar", "anchor": "stretch-top", "size": 100, "margin": [20, 0, 60, 0], "children": [
              {"name": "Gem", "anchor": "right", "at": [-10, 0], "size": 40, "scale": 2}]})");
    // Half of 1080 high, so a canvas unit is half a pixel and the canvas is 2520 wide. Less the
    // margins of 20 and 60, Bar is 2440. Its right edge is at 2460, so Gem ends at (2460 - 10) / 2
    // = 1225 and is 40 * 2 / 2 = 40 pixels wide.
    Screen::SetSize({1260, 540});
    EXPECT_EQ(At<Rect>("Bar").Size(), Vec2(2440, 100));
    EXPECT_EQ(At<Rect>("Bar/Gem").Place().Box(), (ScreenBox{{1185, 495}, {1225, 535}}));
    At<Rect>("Bar/Gem").SetScreenPosition({100, 50});
    EXPECT_EQ(At<Rect>("Bar/Gem").ScreenPosition(), Vec2(100, 50));
}

TEST_F(Ui, WhatComesUnderACanvasThatStaysIsForeseenOnceBeforeItIsFirstDrawn) {
    Open(R"({"name": "Panel", "size": 100})");
    // Draws the canvas once beforehand, so that Later comes under one that has already had its
    // first picture.
    Picture();
    // Put there between frames, as a scene's interface comes under the canvas that the loading scene left.
    Node& later = Node::Create("Later", screen->Find("Panel"));
    later.Add<Rect>();
    const Foreseeing& graphic = later.Add<Foreseeing>();
    Picture();
    EXPECT_EQ(graphic.asked, 1);
    Picture();
    EXPECT_EQ(graphic.asked, 1);
}

TEST_F(Ui, AButtonOutOfUseIgnoresItsKey) {
    Open(R"({"name": "Go", "from": "UI/Kit/Button", "key": "E"})");
    At<Button>("Go").onClick.Add(this, [this] { trace += "click "; });
    game.Press(Key::E);
    At<Button>("Go").SetInteractable(false);
    game.Press(Key::E);
    EXPECT_EQ(trace, "click ");
}

TEST_F(Ui, AGroupReportsOffBeforeOn) {
    Open(
        R"({"from": "UI/Kit/Tabs", "children": [{"name": "A", "from": "UI/Kit/Tab"}, {"name": "B", "from": "UI/Kit/Tab"}]})");
    for (const std::string name : {"A", "B"})
        At<Toggle>("Tabs/" + name).onChanged.Add(this, [this, name](bool on) { trace += (on ? "+" : "-") + name; });
    // The first tap gives "+A", the second "-A+B". The third hits the tab that is on already and
    // reports nothing, which leaves "-B" to SetAllOff().
    for (const char* tab : {"A", "B", "B"}) game.Tap(tab);
    At<ToggleGroup>("Tabs").SetAllOff();
    EXPECT_EQ(trace, "+A-A+B-B");
}

// Inner belongs to the nested group Page, so choosing B and then A in the outer group leaves it
// on.
TEST_F(Ui, AGroupKeepsOneOfItsOwnTogglesOn) {
    Open(R"({"from": "UI/Kit/Tabs", "children": [
              {"name": "Page", "from": "UI/Kit/Tabs", "children": [{"name": "Inner", "from": "UI/Kit/Tab"}]},
              {"name": "A", "from": "UI/Kit/Tab"}, {"name": "B", "from": "UI/Kit/Tab"}, {"name": "C", "from": "UI/Kit/Tab"}]})");
    const auto chosen = [this] {
        std::string names;
        for (const Ref<Toggle>& toggle : screen->GetAllInChildren<Toggle>())
            if (toggle->IsOn()) names += toggle->Owner().Name();
        return names;
    };
    for (const char* path : {"Tabs/Page/Inner", "Tabs/B", "Tabs/A"}) At<Toggle>(path).SetOn(true);
    EXPECT_EQ(chosen(), "InnerA");

    // Runs in the middle of a switch: turning B on turns A off, and this callback then turns C on.
    // The group must still end with one toggle on, and it is the one chosen last, C.
    At<Toggle>("Tabs/A").onChanged.Add(this, [this] { At<Toggle>("Tabs/C").SetOn(true); });
    At<Toggle>("Tabs/B").SetOn(true);
    EXPECT_EQ(chosen(), "InnerC");
}

TEST_F(Ui, AListScrollsAndHidesWhatIsOutside) {
    Open(R"({"name": "List", "from": "UI/Kit/ScrollList"})");
    std::vector<Ref<Button>> rows;
    for (int i = 0; i < 10; ++i) {
        rows.emplace_back(Instantiate<Button>("UI/Kit/Button", screen->Find("List/View/Content")));
        rows.back()->onClick.Add(this, [this, i] { trace += std::to_string(i); });
    }
    auto& view = At<ScrollView>("List/View");
    game.Frames(1);
    // Rows lie 96 + 10 = 106 apart, so row 5 begins 530 down, below the window's 392.
    EXPECT_FALSE(Pointers::Reaches(rows[5]->Owner()));
    // Three rows are a way of 318, so an offset above 250 leaves some room for how the drag
    // starts.
    game.Drag(rows[3]->Owner(), rows[0]->Owner());
    EXPECT_GT(view.Offset(), 250);
    // Asks for far more than there is, and the list stops at its end: the content is 960 + 90 + 28
    // = 1078 high, which gives an offset of 1078 - 392 = 686.
    game.WheelAt({960, 540}, -50);
    EXPECT_EQ(view.Offset(), 10 * 96 + 9 * 10 + 28 - 392);
    game.Tap(rows[9]->Owner());
    // At the end of the list row 1 is out of the window, so it has to be brought back before it
    // can be tapped.
    view.Reveal(rows[1]->GetRect());
    game.Tap(rows[1]->Owner());
    EXPECT_EQ(trace, "91");
}

TEST_F(Ui, ARowCentersWhatFitsAndScrollsWhatDoesNot) {
    Open(R"({"name": "Row", "from": "UI/Kit/ScrollRow", "size": [1000, 200]})");
    auto& view = At<ScrollView>("Row/View");
    // The space left of the content and right of it, in screen pixels. Equal values mean that it
    // is centred, and a left one of 0 that it starts at the window's edge.
    const auto gaps = [&] {
        const ScreenBox window = view.GetRect().Place().Box(), content = view.Content().Place().Box();
        return Vec2(content.min.x - window.min.x, window.max.x - content.max.x);
    };
    for (int i = 0; i < 2; ++i) Instantiate<Button>("UI/Kit/Button", screen->Find("Row/View/Content"));
    game.Frames(2);
    EXPECT_GT(gaps().x, 100);
    EXPECT_NEAR(gaps().x, gaps().y, 0.5f);
    EXPECT_EQ(view.Offset(), 0);

    // Ten buttons now, which no longer fit into the row, so centring gives way to scrolling.
    for (int i = 0; i < 8; ++i) Instantiate<Button>("UI/Kit/Button", screen->Find("Row/View/Content"));
    game.Frames(2);
    EXPECT_EQ(gaps().x, 0);
    view.ScrollTo(100);
    EXPECT_EQ(view.Offset(), 100);
}

TEST_F(Ui, ALayoutRunsOnDemandWhileInactive) {
    Open(
        R"({"name": "Note", "active": false, "size": [300, 0], "components": {"Layout": {"kind": "Column", "spacing": 10, "stretches": true, "fits": true}},
        "children": [{"size": 50}, {"size": 50, "active": false}, {"size": 50, "floats": true},
                     {"components": {"Label": {"literal": "one two three four five six", "fontSize": 40, "grows": "Height"}}}]})");
    // The node is inactive, so nothing but this call arranges it. The height is the first child's
    // 50, one gap of 10, and two lines of 50 for the label, wrapped at a width of 300. The
    // inactive child and the floating one take up neither height nor a gap.
    At<Layout>("Note").Arrange();
    EXPECT_EQ(At<Rect>("Note").Size(), Vec2(300, 50 + 10 + 2 * 50));
}

TEST_F(Ui, LabelsFollowTheLanguageAndOwnUpToClipping) {
    Open(R"({"name": "Word", "size": [200, 50], "text": "key"})");
    std::string translation = "<color=#FF0000>Pirate";
    // Captures the translation by reference, so the text can change later without a new
    // translator.
    Label::SetTranslator([&](std::string_view) { return translation; });
    // Only "Pirate" is measured; the colour tag takes no width.
    EXPECT_LT(At<Label>("Word").PreferredSize().x, 130);
    EXPECT_THAT(ClippedLabels(), testing::IsEmpty());
    translation = "Достопримечательности и кораблекрушения этого архипелага";
    // Labels have to be told that the language changed. The long text then counts as shown, even
    // though it does not fit into 200 by 50 and is reported as clipped.
    Label::OnLanguageChanged();
    EXPECT_TRUE(IsTextShown("архипелага"));
    EXPECT_EQ(ClippedLabels().size(), 1);
}

TEST_F(Ui, ValueControlsTakeInput) {
    Open(
        R"({"from": "UI/Kit/Slider", "at": [0, 400], "components": {"Slider": {"min": 1, "max": 9, "wholeNumbers": true}}},
            {"from": "UI/Kit/DropDown", "at": [0, 200], "components": {"DropDown": {"options": ["rum", "tea"]}}},
            {"from": "UI/Kit/TextInput", "at": [0, -200]}, {"from": "UI/Kit/Button", "at": [0, -400], "key": "E"})");
    At<Button>("Button").onClick.Add(this, [this] { trace += "click"; });
    // A tap lands in the middle of the control, halfway from 1 to 9, which is 5.
    game.Tap("Slider");
    EXPECT_EQ(At<Slider>("Slider").Value(), 5);
    game.Tap("DropDown");
    game.Tap("tea");
    EXPECT_EQ(At<DropDown>("DropDown").Value(), 1);
    game.Tap("TextInput");
    // The backspace removes the letter before it and one more is typed after it, so four remain.
    game.Type("Юнгa\bа");
    // The text input still has the focus, so E must not reach the button that is bound to it.
    game.Press(Key::E);
    EXPECT_EQ(At<TextInput>("TextInput").Text(), "Юнга");
    EXPECT_EQ(trace, "");
}

TEST(Atlas, StretchesASmallRenditionOfASoftSprite) {
    // The placeholder in the svg tag takes either nothing or the data-soft mark, so the two
    // sprites differ in that alone.
    constexpr std::string_view Glow = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64" {}>
        <defs><radialGradient id="g"><stop offset="0" stop-color="#FFF"/><stop offset="1" stop-color="#000"/></radialGradient></defs>
        <rect width="128" height="64" fill="url(#g)"/></svg>)svg";
    Resources::Provide("Test/Sharp", fmt::format(fmt::runtime(Glow), ""), ".svg");
    Resources::Provide("Test/Soft", fmt::format(fmt::runtime(Glow), R"(data-soft="true")"), ".svg");
    // Drawn 1920 wide.
    EXPECT_EQ(Atlas::Shared().Picture(Sprite::Load("Test/Sharp"), 15, false).size, IVec2(1920, 960));
    // At scale 15 the soft sprite is kept at twice its own size, while the sharp one gets all 1920
    // by 960. At scale 1 the soft one has its plain 128 by 64.
    EXPECT_EQ(Atlas::Shared().Picture(Sprite::Load("Test/Soft"), 15, false).size, IVec2(256, 128));
    EXPECT_EQ(Atlas::Shared().Picture(Sprite::Load("Test/Soft"), 1, false).size, IVec2(128, 64));
}

TEST(Atlas, DrawsAForeseenRenditionAsItWouldHaveRasterisedItAndDropsOneThatIsNotDrawn) {
    Resources::Provide("Test/Badge", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
        <circle cx="10" cy="10" r="9" fill="#C33"/><path d="M22 2L38 18H22z" fill="#3C3" stroke="#111"/></svg>)svg",
                       ".svg");
    const SpritePtr badge = Sprite::Load("Test/Badge");
    // The atlas is shared, so the counts below hold only if nothing foreseen is left in it at the
    // start. The last Trim() leaves it that way.
    Atlas& atlas = Atlas::Shared();
    atlas.Foresee(badge, 2.5f, true);
    atlas.Foresee(badge, 4, true);
    // The same sprite at the same scale is foreseen once, so three calls make two renditions.
    atlas.Foresee(badge, 4, true);
    EXPECT_EQ(atlas.Foreseen(), 2);

    // Takes the rendition foreseen at 2.5 out of the waiting ones: 40 by 20 becomes 100 by 50, and
    // one is left.
    const Patch drawn = atlas.Picture(badge, 2.5f, true);
    EXPECT_EQ(atlas.Foreseen(), 1);
    EXPECT_EQ(drawn.size, IVec2(100, 50));
    // With a height of 0 it follows from the width, 50 here, so the pixels can be compared one by
    // one.
    const Bitmap alone = Bitmap::FromSvg(badge->Svg(), {100, 0});
    EXPECT_TRUE(std::ranges::equal(drawn.texture->GetBitmap().Pixels(), alone.Pixels()));
    // Once it is on the graphics card, it is rasterised again when it is asked for.
    drawn.texture->Uploaded();
    EXPECT_FALSE(drawn.texture->HoldsPixels());
    EXPECT_TRUE(std::ranges::equal(drawn.texture->GetBitmap().Pixels(), alone.Pixels()));
    // Packed with others, or at a size that nobody foresaw, it is rasterised on the spot.
    EXPECT_EQ(atlas.Picture(badge, 4, false).size, IVec2(160, 80));
    EXPECT_EQ(atlas.Foreseen(), 1);

    // A rendition that nobody draws outlives one Trim() and is dropped by the second.
    atlas.Trim();
    EXPECT_EQ(atlas.Foreseen(), 1);
    atlas.Trim();
    EXPECT_EQ(atlas.Foreseen(), 0);
}

} // namespace

} // namespace mt::test
