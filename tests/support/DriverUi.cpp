/*
 * Finds interface nodes by path or label, reports labels and controls that are badly laid out, and
 * turns a Target into a point to touch. The searches look only at what is in the scene or drawn at
 * that moment, so Aim repeats them frame by frame until the control is reachable and still. Tap,
 * Hold and Drag then pass its point to the gestures that work on coordinates.
 */
#include "engine/ui/Ui.h"
#include "support/Driver.h"

namespace mt::test {
namespace {

constexpr int PatienceFrames = 2 * Driver::FramesPerSecond;

// Starts at the node itself and climbs to the nearest one that handles a press or click, so a
// button's caption leads to the button. Without such a node the caption's own node is returned.
Ref<Node> ControlAround(Node& node) {
    for (Ref<Node> outer = node; outer; outer = outer->Parent())
        if (outer->Get<IPressHandler>() || outer->Get<IClickHandler>()) return outer;
    return node;
}

} // namespace

std::vector<Ref<Label>> VisibleLabels() {
    std::vector<Ref<Label>> labels;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        // A graphic without a clip is measured against the whole screen.
        const bool inSight = painting.clip.value_or(Canvas::ScreenPlace().Box()).Overlaps(painting.place.Box());
        if (auto* label = dynamic_cast<Label*>(&graphic); label && inSight && label->drawn && painting.tint.a > 0)
            labels.emplace_back(label);
    });
    return labels;
}

Ref<Node> FindControl(std::string_view name) {
    std::vector<Ref<Node>> found;
    // The added slashes make the match start at a whole name: "Yes" finds "Panel/Yes" but not
    // "Panel/BigYes".
    for (const Ref<Rect>& rect : Scene::FindAll<Rect>())
        if (("/" + rect->Owner().Path()).ends_with(fmt::format("/{}", name))) found.emplace_back(rect->Owner());
    for (const Ref<Label>& label : VisibleLabels())
        if (label->Text() == name) found.push_back(ControlAround(label->Owner()));
    for (const Ref<Node>& node : found)
        if (Pointers::Reaches(*node)) return node;
    // Nothing found can be reached, so the first match is returned, and the caller can still say
    // what is in its way.
    return found.empty() ? nullptr : found.front();
}

bool IsTextShown(std::string_view text) {
    return std::ranges::any_of(VisibleLabels(),
                               [&](const Ref<Label>& label) { return label->Text().find(text) != std::string::npos; });
}

std::vector<std::string> ClippedLabels() {
    std::vector<std::string> clipped;
    for (const Ref<Label>& label : VisibleLabels())
        if (label->IsClipped()) clipped.push_back(fmt::format("{}: {}", label->Owner().Path(), label->Text()));
    return clipped;
}

std::vector<std::string> OverlappingControls() {
    std::vector<std::pair<Ref<Node>, ScreenBox>> reached;
    for (const Ref<Control>& control : Scene::FindAll<Control>())
        if (Pointers::Reaches(control->Owner()))
            reached.emplace_back(control->Owner(), control->GetRect().Place().Box());
    std::vector<std::string> overlapping;
    for (size_t first = 0; first < reached.size(); ++first)
        for (size_t second = first + 1; second < reached.size(); ++second) {
            const auto& [a, boxA] = reached[first];
            const auto& [b, boxB] = reached[second];
            // Width and height of the shared area, negative where the boxes are apart. Up to 2
            // pixels are tolerated: edges at 100 and 98 pass, while 100 and 97 are reported.
            const Vec2 overlap = glm::min(boxA.max, boxB.max) - glm::max(boxA.min, boxB.min);
            if (overlap.x > 2 && overlap.y > 2 && !boxA.Contains(boxB) && !boxB.Contains(boxA))
                overlapping.push_back(fmt::format("{} and {}", a->Path(), b->Path()));
        }
    return overlapping;
}

Vec2 Driver::Aim(const Target& control) {
    Ref<Node> node;
    for (int waited = 0; waited < PatienceFrames; ++waited) {
        // A name is looked up afresh each time, since the control may appear or be replaced while
        // frames run.
        node = control.name.empty() ? control.node : FindControl(control.name);
        const Vec2 before = node ? node->GetInParents<Rect>()->ScreenCenter() : Vec2();
        Frames(1);
        // The centre must move less than a pixel over the frame, so a control that is still
        // sliding is not touched where it no longer is.
        if (node && Pointers::Reaches(*node) && glm::distance(node->GetInParents<Rect>()->ScreenCenter(), before) < 1)
            return before;
    }
    // Patience has run out: the first error is for a control that is absent or inactive, the
    // second names what a finger would touch instead.
    if (!node || !node->IsActive()) throw Error("\"{}\" is not on the screen", node ? node->Path() : control.name);
    const Ref<Node> cover = Pointers::TopHitAt(node->GetInParents<Rect>()->ScreenCenter());
    throw Error("a finger cannot reach {}: it touches {}", node->Path(), cover ? cover->Path() : "nothing");
}

void Driver::Tap(const Target& control) { TapAt(Aim(control)); }
void Driver::Hold(const Target& control, float seconds) { HoldAt(Aim(control), seconds); }

void Driver::Drag(const Target& from, const Target& to, float seconds) {
    // Aiming runs frames, and the order in which arguments are evaluated is not fixed, so the
    // start gets a statement of its own.
    const Vec2 start = Aim(from);
    DragAt(start, Aim(to), seconds);
}

} // namespace mt::test
