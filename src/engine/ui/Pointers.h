#pragma once

#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"

namespace mt {

/// A finger, or a key in a finger's place. Positions are in screen pixels.
struct PointerEvent {
    int id = 0;
    Vec2 position;
    /// Since the last frame.
    Vec2 movement;
    Vec2 pressPosition;
    /// The topmost touchable node under it now.
    Ref<Node> hit;
    bool isDragging = false;
    /// It was taken away, not lifted.
    bool isCancelled = false;
    bool isKey = false;
};

// A component takes events by deriving from these. An event goes to the nearest node, from the touched one upward,
// that has an enabled handler of its kind.

struct IPressHandler {
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Comes for every down, wherever the finger is by then, and also if the handler has been switched off.
    virtual void OnPointerUp(const PointerEvent&) {}
};

struct IClickHandler {
    virtual ~IClickHandler() = default;
    /// After the up, when the finger is lifted where it came down and has dragged nothing.
    virtual void OnPointerClick(const PointerEvent&) = 0;
};

struct IHoverHandler {
    virtual ~IHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

/// A drag begins with the first move; where it would cancel a click, only once the finger has clearly left its place.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

struct IWheelHandler {
    virtual ~IWheelHandler() = default;
    virtual void OnWheel(float notches) = 0;
};

/// Beside a touchable graphic: lets fingers, and so keys, through at some points.
struct IHitFilter {
    virtual ~IHitFilter() = default;
    virtual bool StopsFingerAt(Vec2 screenPoint) const = 0;
};

namespace Pointers {

/// The touchable nodes at a point, topmost first.
std::vector<Ref<Node>> HitsAt(Vec2 screenPoint);
Ref<Node> TopHitAt(Vec2 screenPoint);
inline bool IsOverUi(Vec2 screenPoint) { return static_cast<bool>(TopHitAt(screenPoint)); }
/// Whether a finger at the control's centre would touch it or something in it.
bool Reaches(const Node& control);
/// The keyboard's move axes and the mouse's look axes, or zero while no finger could reach the control they stand for.
Vec2 MoveAxesFor(const Node& stick);
Vec2 LookAxesFor(const Node& pad);

/// Hands a down on to the nearest press handler from another node, which gets its up when the finger lifts.
void ForwardDown(const PointerEvent& event, Node& target);

/// While it is off, a finger that comes down beside another is ignored.
void SetMultiTouch(bool enabled);

/// Joins the frame; the first canvas does it.
void Wake();

} // namespace Pointers

class KeyCap;

/// Makes a key one more finger, which presses this node if a finger could. Of several with one key, the topmost. The
/// control shows its key on a `KeyCap`: the one that it names, or its own child, or else one made from the kit's.
class KeyBinding : public Widget {
public:
    Key key = Key::None;
    /// Esc presses it too where no control that Esc is the key of is in reach: the way out of a window that has no
    /// close button.
    bool escapes = false;

    void Declare(Fields& fields) override;
    bool Answers(Key pressed) const { return pressed == key || (escapes && pressed == Key::Escape); }
    /// Once it has started.
    const Ref<KeyCap>& Cap() const { return _cap; }

    /// The template of the caps that controls are given, whose child "Label" names the key; none gives no caps.
    /// `words` gives the text key of a key's name where that is a word to translate, and otherwise nothing.
    static void UseCap(std::string_view capTemplate, std::function<std::string(Key)> words = {});

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    /// Where the control is too large for a cap in its corner to be seen with it.
    Ref<KeyCap> _cap;
};

/// Names a key on a cap as wide as the name needs. One that no control names a key to shows what its label says, and
/// hides when that is nothing.
class KeyCap : public Widget {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_label)); }

    void Name(Key key);
    /// What a cap says for a key.
    static std::string NameOf(Key key);

private:
    void OnStart() override;

    Ref<Label> _label;
    bool _named = false;
};

/// Shows its control only while a finger could reach it, so that a window's close button does not look usable under
/// the window that lies over it.
class ShownInReach : public Widget {
private:
    void OnLateFrame() override;
};

} // namespace mt
