/*
 * Sends finger, key and look events through a Driver to a small interface and checks which
 * handlers hear of them, and in what order. The handler components write lines such as "Left down"
 * into one shared journal, and Heard() hands these over and empties it, so that each expectation
 * covers only what came since the one before. The fixture puts the controls Left and Right on a
 * canvas, and tests lay further canvases over or under it by their order. Events sent by the
 * driver and frames run by it are the points at which presses, drags and key holds move on.
 */
#include "engine/Engine.h"
#include "engine/base/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Ui.h"
#include "support/Driver.h"

namespace mt::test {
namespace {

using namespace InputEvents;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

Global<std::vector<std::string>> journal;

// Leaves an empty journal behind, so a bare call throws away lines that a test does not care
// about.
std::vector<std::string> Heard() { return std::exchange(*journal, {}); }

class Listener : public Component {
protected:
    // Writes the node's name rather than the component's, so one handler class can sit on several
    // nodes and still be told apart.
    void Note(std::string_view event) const { journal->push_back(fmt::format("{} {}", Owner().Name(), event)); }
};

class Presses : public Listener, public IPressHandler, public IClickHandler {
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

class Drags : public Listener, public IDragHandler {
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent& event) override { Note(fmt::format("drag {}", event.movement.x)); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
};

class Hovers : public Listener, public IHoverHandler {
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
};

// Lets fingers through where x is at most 200. Of the fixture's points, Left at x 100 passes and
// Right at x 1820 is stopped.
class LeftHole : public Component, public IHitFilter {
    bool StopsFingerAt(Vec2 point) const override { return point.x > 200; }
};

class DownForwarder : public Component, public IPressHandler {
    void OnPointerDown(const PointerEvent& event) override {
        // Hits come topmost first, so index 0 is the forwarder's own node and index 1 what lies
        // directly under it. There must be a second hit.
        Pointers::ForwardDown(event, *Pointers::HitsAt(event.position).at(1));
    }
};

/// Hands each press to another node, as a wide invisible pad over a small control does.
class ForwardsDown : public Component, public IPressHandler {
public:
    void OnPointerDown(const PointerEvent& event) override { Pointers::ForwardDown(event, *to); }
    // Must be set before the first press, which dereferences it.
    Ref<Node> to;
};

class Pointing : public testing::Test {
protected:
    // Left and Right are the middles of the two 200 by 200 controls: one spans x from 0 to 200,
    // the other from 1720 to 1920. Nowhere lies over Panel alone, which is not touchable.
    static constexpr Vec2 Left{100, 100}, Right{1820, 100}, Nowhere{960, 900};

    // The driver is a member with an initialiser, so it is running before this body starts.
    // Presses has to be registered before the JSON names it. Left is not touchable itself: its
    // child Icon takes the finger, and the press bubbles up to Left. Right is touchable and takes
    // its own.
    Pointing() {
        Screen::SetSize(Canvas::ReferenceSize);
        RegisterComponents<Presses>();
        Show(R"({"name": "Panel", "children": [
            {"name": "Left", "anchor": "bottom-left", "size": [200, 200], "key": "E", "components": {"Presses": {}},
             "children": [{"name": "Icon", "touchable": true}]},
            {"name": "Right", "anchor": "bottom-right", "size": [200, 200], "touchable": true, "key": "Q",
             "components": {"Presses": {}}}]})");
    }

    // Order 5 puts it above the other canvases used here. Child(0) is the covering node, not its
    // canvas, so components added to the result sit on what the finger hits.
    Node& Cover() { return Show(R"({"name": "Cover", "touchable": true})", 5).Child(0); }

    /// A canvas with these nodes on it.
    Node& Show(std::string_view children, int order = 0) {
        // The frame run below moves the count on, so the next call gets a path of its own.
        const std::string path = fmt::format("Screen{}", Time::FrameCount());
        // Doubled braces come out of the format as single ones. The nodes are pasted into an
        // array, so one call may pass several, separated by commas.
        Resources::Provide(
            path, fmt::format(R"({{"components": {{"Canvas": {{"order": {}}}}}, "children": [{}]}})", order, children));
        Node& canvas = Instantiate(path);
        game.Frames(1);
        return canvas;
    }

    template <class T>
    static T& The(std::string_view name) {
        return FindControl(name)->Require<T>();
    }

    Driver game{RegisterEngineComponents};
};

// Finger 0 is let go over Right, yet the up goes to Left, where it went down, and without a click.
// Finger 1 goes up where it went down, so it clicks.
TEST_F(Pointing, FingersAreIndependentAndUpGoesToWhatWasPressed) {
    game.Send(FingerDown{0, Left});
    game.Send(FingerDown{1, Right});
    game.Send(FingerMove{0, Right});
    game.Send(FingerUp{0});
    game.Send(FingerUp{1});
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Right down", "Left up", "Right up", "Right click"));
}

// Two fingers hold Left at once: finger 0 directly, finger 1 through the pad in the middle of the
// screen, which takes presses although its alpha is 0. That gives two downs but one enter, since
// finger 1 is never over Left itself.
TEST_F(Pointing, AFingerStaysWithWhatItPressedWhenItLeavesAndWhenThatIsSwitchedOff) {
    Node& left = The<Rect>("Left").Owner();
    left.Add<Drags>();
    left.Add<Hovers>();
    Show(R"({"name": "Pad", "size": [200, 200], "touchable": true, "alpha": 0})").Child(0).Add<ForwardsDown>().to =
        left;
    game.Send(FingerDown{0, Left});
    game.Send(FingerDown{1, {960, 540}});
    game.Send(FingerMove{0, Left + Vec2(900, 0)});
    // From here on Left is switched off, and still both ups and the end of the drag reach it.
    // Finger 1 goes up first; finger 0 then brings its up before its end.
    left.SetActive(false);
    game.Send(FingerUp{1});
    game.Send(FingerUp{0});
    EXPECT_THAT(Heard(), ElementsAre("Left enter", "Left down", "Left down", "Left exit", "Left begin", "Left drag 900",
                                     "Left up", "Left up", "Left end"));
}

TEST_F(Pointing, ADragBubblesPastThePressAndTakesItsClick) {
    // Presses sits on Left and Drags on its parent Panel, so one finger has its press and its drag
    // handled by different nodes.
    The<Presses>("Left").Owner().Parent()->Add<Drags>();
    game.DragAt(Left, Left + Vec2(4, 0));
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Left up", "Left click")) << "a trembling finger still taps";

    game.Send(FingerDown{0, Left});
    // Sent past the driver, so this move and the next are handled together: the journal has a
    // single drag of 50, not one of 20 and one of 30. Once the drag has begun, the up on Left
    // brings no click.
    Input::Send(FingerMove{0, Left + Vec2(20, 0)});
    game.Send(FingerMove{0, Left + Vec2(50, 0)});
    game.Send(FingerUp{0});
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Panel begin", "Panel drag 50", "Left up", "Panel end"));
}

// Cover handles no click, so there is no tap to tell from a drag, and a move of 2 already begins
// one. In the test above, a move of 4 over a clickable control did not.
TEST_F(Pointing, ADragThatTakesNoClickBeginsWithTheFirstMove) {
    Cover().Add<Drags>();
    game.Send(FingerDown{0, Left});
    game.Send(FingerMove{0, Left + Vec2(2, 0)});
    EXPECT_THAT(Heard(), ElementsAre("Cover begin", "Cover drag 2"));
}

TEST_F(Pointing, EveryEnterHasItsExit) {
    for (const char* name : {"Left", "Right"}) {
        // Left enabled, Presses would add its own lines to the journal between those of Hovers.
        The<Presses>(name).SetEnabled(false);
        The<Rect>(name).Owner().Add<Hovers>();
    }
    game.DragAt(Left, Right);
    EXPECT_THAT(Heard(), ElementsAre("Left enter", "Left exit", "Right enter", "Right exit"));
}

// Cover is hit although its image is not drawn, and Under although its alpha is 0. Paint is drawn
// but not touchable, so it is missing, as is Left. The canvas orders 5, 0 and -1 give the
// sequence.
TEST_F(Pointing, HitsComeTopmostFirstWhateverIsDrawn) {
    Node& cover = Cover();
    cover.Require<Image>().drawn = false;
    Node& under =
        Show(R"({"name": "Under", "touchable": true, "alpha": 0}, {"name": "Paint", "color": "#FF0000"})", -1);
    EXPECT_THAT(Pointers::HitsAt(Left), ElementsAre(Ref(cover), FindControl("Icon"), under.Find("Under")));

    // Cover and Under go first, so that only the fixture's own nodes answer the two questions
    // below.
    cover.SetActive(false);
    under.Destroy();
    EXPECT_TRUE(Pointers::IsOverUi(Left));
    EXPECT_FALSE(Pointers::IsOverUi(Nowhere));
}

// No frame is run between a change and the question that follows it, so the hits must be right at
// once and not from the next frame on.
TEST_F(Pointing, HitsFollowEveryChangeOfTheTree) {
    Node& left = The<Rect>("Left").Owner();
    const Ref<Node> icon = FindControl("Icon"), right = FindControl("Right");
    EXPECT_THAT(Pointers::HitsAt(Left), ElementsAre(icon));

    Node& badge = Node::Create("Badge", left);
    badge.Add<Image>().touchable = true;
    EXPECT_THAT(Pointers::HitsAt(Left), ElementsAre(Ref(badge), icon)) << "a new node";
    // Later siblings lie on top, so becoming the first puts Badge beneath Icon.
    badge.SetAsFirstSibling();
    EXPECT_THAT(Pointers::HitsAt(Left), ElementsAre(icon, Ref(badge))) << "a change of order";
    // Only the Image goes. The node Icon stays in the tree but can no longer be hit.
    icon->Require<Image>().Destroy();
    EXPECT_THAT(Pointers::HitsAt(Left), ElementsAre(Ref(badge))) << "a graphic destroyed";
    // As a child of Right, Badge lies above it and is listed before it. Nothing is left to hit at
    // Left, which is not touchable.
    badge.SetParent(right);
    EXPECT_THAT(Pointers::HitsAt(Left), IsEmpty()) << "a node moved away";
    EXPECT_THAT(Pointers::HitsAt(Right), ElementsAre(Ref(badge), right));
    badge.SetActive(false);
    EXPECT_THAT(Pointers::HitsAt(Right), ElementsAre(right)) << "a node switched off";
    badge.SetActive(true);
    EXPECT_THAT(Pointers::HitsAt(Right), ElementsAre(Ref(badge), right)) << "and on again";
}

// The forwarder passes the press to Icon, the hit under Cover, and it bubbles from there to Left.
// Left then holds the finger itself, so destroying Cover does not cost it the up. Letting go over
// Nowhere leaves out the click.
TEST_F(Pointing, AForwardedDownGetsItsUpEvenWhenTheForwarderIsGone) {
    Node& cover = Cover();
    cover.Add<DownForwarder>();
    game.Send(FingerDown{0, Left});
    cover.Destroy();
    game.Send(FingerMove{0, Nowhere});
    game.Send(FingerUp{0});
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Left up"));
}

// One control is held by a finger and the other by its key, and neither is let go by an event of
// its own: leaving the window gives both their up.
TEST_F(Pointing, LosingTheWindowReleasesWithoutAClick) {
    game.Send(FingerDown{0, Left});
    game.Send(KeyDown{Key::Q});
    game.LeaveFor(1);
    game.Frames(2);
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Right down", "Left up", "Right up"));
}

// The destroyed Left hears nothing more. Right, only switched off, gets its up, and the later key
// up does not add a second one.
TEST_F(Pointing, AControlMayGoWhileItIsHeld) {
    game.Send(FingerDown{0, Left});
    game.Send(KeyDown{Key::Q});
    The<Rect>("Left").Owner().Destroy();
    The<Rect>("Right").Owner().SetActive(false);
    game.Frames(1);
    game.Send(FingerUp{0});
    game.Send(KeyUp{Key::Q});
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Right down", "Right up"));
}

TEST_F(Pointing, AKeyDoesNothingUnderABlockerExceptThroughItsHole) {
    Node& cover = Cover();
    game.Press(Key::E);
    EXPECT_THAT(Heard(), IsEmpty());

    // A key goes by what is hit at its control. Right lies at x above 200, where the filter still
    // stops it, so Q adds nothing. Left shows through, so E and the tap each give three lines.
    LeftHole& hole = cover.Add<LeftHole>();
    game.Press(Key::Q);
    game.Press(Key::E);
    game.Tap("Left");
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Left up", "Left click", "Left down", "Left up", "Left click"));

    // A filter that is disabled no longer counts, so Cover blocks everywhere again.
    hole.SetEnabled(false);
    game.Press(Key::E);
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Pointing, AControlShownInReachHidesWhileCovered) {
    Rect& right = The<Rect>("Right");
    right.Owner().Add<ShownInReach>();
    game.Frames(1);
    EXPECT_EQ(right.alpha, 1);
    Node& cover = Cover();
    // Show() has already run a frame for the new canvas, so none is needed here, unlike after the
    // SetActive below.
    EXPECT_EQ(right.alpha, 0);
    cover.SetActive(false);
    game.Frames(1);
    EXPECT_EQ(right.alpha, 1);
}

// The control must be in reach when the key goes up as well: covered in between, Left gets its up
// but no click.
TEST_F(Pointing, AKeyDoesNotClickWhatWasCoveredWhileItWasHeld) {
    game.Send(KeyDown{Key::E});
    Cover();
    game.Send(KeyUp{Key::E});
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Left up"));
}

// Whatever kept the key from its control, it presses the control once it can, for as long as it is held.
TEST_F(Pointing, AHeldKeyPressesItsControlWhenItComesIntoReach) {
    Node& cover = Cover();
    game.Send(KeyDown{Key::E});
    EXPECT_THAT(Heard(), IsEmpty());
    cover.SetActive(false);
    game.Frames(1);
    game.Send(KeyUp{Key::E});
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Left up", "Left click")) << "a cover that goes";

    Node& right = The<Rect>("Right").Owner();
    game.Send(KeyDown{Key::Q});
    right.SetActive(false);
    game.Frames(1);
    EXPECT_THAT(Heard(), ElementsAre("Right down", "Right up")) << "a control that goes lets go without a click";
    // Q has been down all the while, so the control that returns is pressed anew, and this time
    // the key up clicks it.
    right.SetActive(true);
    game.Frames(1);
    game.Send(KeyUp{Key::Q});
    EXPECT_THAT(Heard(), ElementsAre("Right down", "Right up", "Right click")) << "and one that comes back";

    game.Send(KeyDown{Key::E});
    game.Send(KeyUp{Key::E});
    Heard();
    cover.SetActive(true);
    // Q goes down and up wholly under the cover. Were it remembered, Right would be pressed in the
    // frames after the cover goes.
    game.Send(KeyDown{Key::Q});
    game.Send(KeyUp{Key::Q});
    cover.SetActive(false);
    game.Frames(2);
    EXPECT_THAT(Heard(), IsEmpty()) << "a key let go under the cover is forgotten";
}

// Icon lies over Left and now handles presses itself, so a press there would end at Icon. The key
// belongs to Left, and it presses neither of them.
TEST_F(Pointing, AKeyPressesOnlyItsVeryControl) {
    The<Image>("Icon").Owner().Add<Presses>();
    game.Press(Key::E);
    EXPECT_THAT(Heard(), IsEmpty());
}

// Three controls share E: Top on order 2, Low on order 1 and the fixture's Left on order 0. They
// lie apart, so each could be reached, and the canvas order alone decides.
TEST_F(Pointing, ASharedKeyGoesToTheTopmostControl) {
    Show(R"({"name": "Top", "size": [99, 99], "touchable": true, "key": "E", "components": {"Presses": {}}})", 2);
    Show(R"({"name": "Low", "size": [99, 99], "at": [300, 0], "touchable": true, "key": "E",
             "components": {"Presses": {}}})",
         1);
    game.Press(Key::E);
    EXPECT_THAT(Heard(), ElementsAre("Top down", "Top up", "Top click"));
}

TEST_F(Pointing, ACapShowsOnlyOnTheControlThatItsKeyWouldPress) {
    Resources::Provide("Cap", R"({"size": [40, 40], "components": {"KeyCap": {"_label": "Label"}},
                                  "children": [{"name": "Label", "components": {"Label": {}}}]})");
    // The text on a cap takes two steps: Key::Space gives "space_word", and the translator turns
    // that into "Espacio", which the cap of Word shows below.
    KeyBinding::UseCap("Cap", [](Key key) { return key == Key::Space ? "space_word" : ""; });
    Label::SetTranslator([](std::string_view key) { return key == "space_word" ? "Espacio" : std::string(key); });
    Show(R"({"name": "Top", "size": [99, 99], "touchable": true, "key": "E"},
            {"name": "Word", "size": [99, 99], "at": [-300, 0], "touchable": true, "key": "Space"})",
         2);
    Show(R"({"name": "Low", "size": [99, 99], "at": [300, 0], "touchable": true, "key": "E"})", 1);
    game.Frames(1);
    // A cap that is hidden still exists, with an alpha of 0, so its alpha is what tells.
    const auto shown = [](std::string_view control) {
        return FindControl(control)->Require<KeyBinding>().Cap()->GetRect().alpha > 0;
    };
    EXPECT_TRUE(shown("Top"));
    EXPECT_FALSE(shown("Low")) << "E presses the topmost";
    EXPECT_EQ(FindControl("Word")->Require<KeyBinding>().Cap()->Owner().Find("Label")->Require<Label>().Text(),
              "Espacio");

    Node& cover = Cover();
    game.Frames(1);
    EXPECT_FALSE(shown("Top"));
    EXPECT_FALSE(shown("Word"));
    // With Cover and Top both gone, E would press Low, and the cap moves there.
    cover.SetActive(false);
    FindControl("Top")->SetActive(false);
    game.Frames(1);
    EXPECT_TRUE(shown("Low"));
}

TEST_F(Pointing, TheAxesReadZeroWhileTheirControlIsOutOfReach) {
    const Node& control = The<Rect>("Right").Owner();
    game.Send(KeyDown{Key::W});
    game.Send(Look{{3, 4}});
    EXPECT_EQ(Pointers::MoveAxesFor(control), Vec2(0, 1));
    EXPECT_EQ(Pointers::LookAxesFor(control), Vec2(3, 4));

    Cover();
    // W is still held and the look is sent again, so the zeros come from the cover and not from a
    // lack of input.
    game.Send(Look{{3, 4}});
    EXPECT_EQ(Pointers::MoveAxesFor(control), Vec2(0));
    EXPECT_EQ(Pointers::LookAxesFor(control), Vec2(0));
}

TEST_F(Pointing, TheDriverTapsOnlyWhatAPlayerCould) {
    game.Tap("Panel/Left");
    EXPECT_THAT(Heard(), ElementsAre("Left down", "Left up", "Left click"));

    // Right hangs on the right edge of the screen, so 500 further takes all its 200 units of width
    // outside.
    The<Rect>("Right").position.x = 500;
    EXPECT_THAT(ErrorOf([&] { game.Tap("Right"); }), HasSubstr("cannot reach"));
    The<Rect>("Right").Owner().SetActive(false);
    EXPECT_THAT(ErrorOf([&] { game.Tap("Right"); }), HasSubstr("not on the screen"));
    Cover();
    EXPECT_THAT(ErrorOf([&] { game.Tap("Left"); }), HasSubstr("Cover"));
    // A tap that is refused throws before any handler hears of it.
    EXPECT_THAT(Heard(), IsEmpty());
}

} // namespace
} // namespace mt::test
