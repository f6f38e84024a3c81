#include "engine/ui/Pointers.h"

#include <map>
#include <set>

#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"

namespace mt {
namespace {

/// In canvas units.
constexpr float DragThreshold = 12;
/// Above any id that a touch screen gives.
constexpr int FirstKeyId = 1 << 20;
/// In canvas units: below twice this, a control is too small to give a cap room inside it.
constexpr float SmallCap = 40;

template <class Handler>
using Handlers = std::vector<Ref<Handler>>;

template <class Handler>
Handlers<Handler> NearestHandlers(Ref<Node> node) {
    for (; node; node = node->Parent()) {
        Handlers<Handler> handlers = node->GetAll<Handler>();
        std::erase_if(handlers,
                      [](const Ref<Handler>& handler) { return !handler.template As<Component>()->IsLive(); });
        if (!handlers.empty()) return handlers;
    }
    return {};
}

template <class Handler, class Parameter, class Value>
void Tell(const Handlers<Handler>& handlers, void (Handler::*hook)(Parameter), const Value& value) {
    // By index and by copy, since a forwarded down may add to the list.
    for (size_t i = 0, count = handlers.size(); i < count; ++i)
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a reference would dangle when the list grows.
        if (const Ref<Handler> handler = handlers[i]) Guarded([&] { (*handler.*hook)(value); });
}

/// Whether the graphic, where it stands, takes a finger at the point.
bool Stops(Graphic& graphic, const Painting& painting, Vec2 screenPoint) {
    if (!graphic.touchable || !painting.place.Contains(screenPoint)) return false;
    if (painting.clip && !painting.clip->Contains({screenPoint, screenPoint})) return false;
    const Ref<IHitFilter> filter = graphic.Owner().Get<IHitFilter>();
    return !filter || !filter.As<Component>()->IsLive() || filter->StopsFingerAt(screenPoint);
}

/// Whether something inside the control would take a press on `hit` for itself.
bool HasControlBetween(const Ref<Node>& hit, Node& control) {
    return NearestHandlers<IPressHandler>(hit) != NearestHandlers<IPressHandler>(control) ||
           NearestHandlers<IClickHandler>(hit) != NearestHandlers<IClickHandler>(control);
}

class PointerSystem : public Tracked {
public:
    PointerSystem() {
        Frame::On(Stage::Pointers).Add(this, &PointerSystem::Step);
        Frame::On(Stage::Layout).Add(this, &PointerSystem::ShowCaps);
    }

    void ForwardDown(const PointerEvent& event, Node& target) {
        const auto handlers = NearestHandlers<IPressHandler>(target);
        Tell(handlers, &IPressHandler::OnPointerDown, event);
        if (Pointer* pointer = Find(_pointers, event.id))
            pointer->pressed.insert(pointer->pressed.end(), handlers.begin(), handlers.end());
        else
            Tell(handlers, &IPressHandler::OnPointerUp, event);
    }

    std::vector<Ref<KeyBinding>> bindings;
    bool multiTouch = true;

private:
    struct Pointer {
        PointerEvent event;
        Handlers<IPressHandler> pressed;
        Handlers<IClickHandler> clicked;
        Handlers<IDragHandler> dragged;
        Handlers<IHoverHandler> hovered;
        Ref<KeyBinding> binding;
    };

    void Step() {
        for (const Finger& finger : Input::Fingers()) {
            if (finger.phase == Finger::Phase::Began && (multiTouch || _pointers.size() == _heldKeys.size()))
                Press({.id = finger.id, .position = finger.position});
            Move(finger.id, finger.position);
            if (finger.IsLifted()) Release(finger.id, finger.phase == Finger::Phase::Cancelled);
        }
        StepKeys();
        if (Input::Wheel() != 0)
            Tell(NearestHandlers<IWheelHandler>(Pointers::TopHitAt(Input::WheelPosition())), &IWheelHandler::OnWheel,
                 Input::Wheel());
    }

    void StepKeys() {
        for (const Key key : std::vector(_heldKeys)) {
            Pointer& pointer = _pointers.at(IdOf(key));
            if (Input::IsHeld(key)) {
                // A control that has gone or been switched off lets go of the key, which then waits for one to come.
                if (!pointer.binding || !pointer.binding->IsLive()) {
                    std::erase(_heldKeys, key);
                    Release(IdOf(key), true);
                    _waitingKeys.insert(key);
                }
                continue;
            }
            std::erase(_heldKeys, key);
            // The finger has stayed on its control, even if that has moved.
            if (pointer.binding) pointer.event.position = pointer.binding->GetRect().ScreenCenter();
            Release(IdOf(key), Input::WasInterrupted());
        }
        std::erase_if(_waitingKeys, [](Key key) { return !Input::IsHeld(key); });
        if (Input::IsTyping()) return;
        // A key that went down while nothing of its own was in reach, under a dialog say, presses as soon as something
        // is, for as long as it is held.
        std::set<Key> pressing;
        for (const Ref<KeyBinding>& binding : bindings)
            for (const Key key : {binding->key, Key::Escape})
                if (binding->Answers(key) && (Input::WentDown(key) || _waitingKeys.contains(key))) pressing.insert(key);
        for (const Key key : pressing) {
            if (_pointers.contains(IdOf(key))) continue;
            const Ref<KeyBinding> binding = TopmostInReach(key);
            if (!binding) {
                _waitingKeys.insert(key);
                continue;
            }
            _waitingKeys.erase(key);
            _heldKeys.push_back(key);
            Press({.id = IdOf(key), .position = binding->GetRect().ScreenCenter(), .isKey = true}).binding = binding;
        }
    }

    /// Of the controls that the key is the key of, or else of those that Esc is the way out of.
    Ref<KeyBinding> TopmostInReach(Key key) const {
        if (Ref<KeyBinding> binding = TopmostInReach([key](const KeyBinding& each) { return each.key == key; }))
            return binding;
        if (key != Key::Escape) return {};
        return TopmostInReach([](const KeyBinding& each) { return each.escapes; });
    }

    Ref<KeyBinding> TopmostInReach(const std::function<bool(const KeyBinding&)>& answers) const {
        std::map<const Node*, Ref<KeyBinding>> byHit;
        for (const Ref<KeyBinding>& binding : bindings) {
            if (!answers(*binding) || !Pointers::Reaches(binding->Owner())) continue;
            const Ref<Node> hit = Pointers::TopHitAt(binding->GetRect().ScreenCenter());
            if (!HasControlBetween(hit, binding->Owner())) byHit[hit.Get()] = binding;
        }
        Ref<KeyBinding> topmost;
        Canvas::ForEachGraphic([&](Graphic& graphic, const Painting&) {
            if (const Ref<KeyBinding>* binding = Find(byHit, &graphic.Owner())) topmost = *binding;
        });
        return topmost;
    }

    /// A cap shows only on the control that its key would press now: not on one out of reach, nor on one of several
    /// with the same key that lies under another.
    void ShowCaps() const {
        if (bindings.empty()) return;
        std::vector<std::pair<Graphic*, Painting>> touchable;
        Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
            if (graphic.touchable) touchable.emplace_back(&graphic, painting);
        });
        std::map<Key, std::pair<size_t, const KeyBinding*>> pressed;
        for (const Ref<KeyBinding>& binding : bindings) {
            Node& control = binding->Owner();
            const Vec2 centre = binding->GetRect().ScreenCenter();
            if (!control.IsActive() || !Canvas::ScreenPlace().Contains(centre)) continue;
            const auto top = std::find_if(touchable.rbegin(), touchable.rend(),
                                          [&](const auto& each) { return Stops(*each.first, each.second, centre); });
            if (top == touchable.rend()) continue;
            const Ref<Node> hit(top->first->Owner());
            if (!hit->IsInside(control) || HasControlBetween(hit, control)) continue;
            const size_t order = static_cast<size_t>(touchable.rend() - top);
            auto& [best, chosen] = pressed[binding->key];
            if (order >= best) std::tie(best, chosen) = std::pair(order, binding.Get());
        }
        for (const Ref<KeyBinding>& binding : bindings)
            if (const Ref<KeyCap>& cap = binding->Cap()) {
                const auto chosen = pressed.find(binding->key);
                cap->GetRect().alpha = chosen != pressed.end() && chosen->second.second == binding.Get() ? 1.0f : 0.0f;
            }
    }

    static int IdOf(Key key) { return FirstKeyId + static_cast<int>(key); }

    Pointer& Press(PointerEvent event) {
        event.pressPosition = event.position;
        event.hit = Pointers::TopHitAt(event.position);
        Pointer& pointer = _pointers[event.id] = {.event = event,
                                                  .pressed = NearestHandlers<IPressHandler>(event.hit),
                                                  .clicked = NearestHandlers<IClickHandler>(event.hit),
                                                  .dragged = NearestHandlers<IDragHandler>(event.hit)};
        Hover(pointer, event.hit);
        Tell(pointer.pressed, &IPressHandler::OnPointerDown, event);
        return pointer;
    }

    void Move(int id, Vec2 position) {
        Pointer* pointer = Find(_pointers, id);
        if (!pointer || pointer->event.position == position) return;
        PointerEvent& event = pointer->event;
        event.movement = position - std::exchange(event.position, position);
        event.hit = Pointers::TopHitAt(position);
        Hover(*pointer, event.hit);

        // Only a click needs sparing from a trembling finger: a stick or a slider follows the least move.
        const float threshold = pointer->clicked.empty() ? 0 : DragThreshold * Canvas::ScaleFactor();
        const bool farEnough = glm::distance(position, event.pressPosition) > threshold;
        if (!event.isDragging && farEnough && !pointer->dragged.empty()) {
            event.isDragging = true;
            Tell(pointer->dragged, &IDragHandler::OnBeginDrag, event);
        }
        if (event.isDragging) Tell(pointer->dragged, &IDragHandler::OnDrag, event);
        event.movement = {};
    }

    void Release(int id, bool cancelled) {
        auto entry = _pointers.extract(id);
        if (!entry) return;
        Pointer& pointer = entry.mapped();
        PointerEvent& event = pointer.event;
        event.isCancelled = cancelled;
        event.hit = Pointers::TopHitAt(event.position);
        const bool clicks =
            !cancelled && !event.isDragging && NearestHandlers<IClickHandler>(event.hit) == pointer.clicked;

        Tell(pointer.pressed, &IPressHandler::OnPointerUp, event);
        if (clicks) Tell(pointer.clicked, &IClickHandler::OnPointerClick, event);
        if (event.isDragging) Tell(pointer.dragged, &IDragHandler::OnEndDrag, event);
        Hover(pointer, {});
    }

    static void Hover(Pointer& pointer, const Ref<Node>& node) {
        const auto hovered = NearestHandlers<IHoverHandler>(node);
        if (hovered == pointer.hovered) return;
        Tell(std::exchange(pointer.hovered, hovered), &IHoverHandler::OnPointerExit, pointer.event);
        Tell(hovered, &IHoverHandler::OnPointerEnter, pointer.event);
    }

    std::map<int, Pointer> _pointers;
    /// Those that press a control, in the order in which they came down.
    std::vector<Key> _heldKeys;
    /// Held, and pressing nothing yet.
    std::set<Key> _waitingKeys;
};

Global<PointerSystem> pointerSystem;
Global<std::string> capPath;
Global<std::function<std::string(Key)>> capWords;

} // namespace

void Pointers::SetMultiTouch(bool enabled) { pointerSystem->multiTouch = enabled; }
void Pointers::Wake() { *pointerSystem; }

std::vector<Ref<Node>> Pointers::HitsAt(Vec2 screenPoint) {
    std::vector<Ref<Node>> hits;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        if (Stops(graphic, painting, screenPoint)) hits.emplace_back(graphic.Owner());
    });
    std::ranges::reverse(hits);
    return hits;
}

Ref<Node> Pointers::TopHitAt(Vec2 screenPoint) {
    Node* top = nullptr;
    Canvas::ForEachGraphic([&](Graphic& graphic, const Painting& painting) {
        if (Stops(graphic, painting, screenPoint)) top = &graphic.Owner();
    });
    return top;
}

bool Pointers::Reaches(const Node& control) {
    const Ref<Rect> rect = control.GetInParents<Rect>();
    if (!rect || !control.IsActive()) return false;
    const Vec2 centre = rect->ScreenCenter();
    const Ref<Node> hit = Canvas::ScreenPlace().Contains(centre) ? TopHitAt(centre) : nullptr;
    return hit && hit->IsInside(control);
}

Vec2 Pointers::MoveAxesFor(const Node& stick) {
    const Vec2 axes = Input::MoveAxes();
    return axes != Vec2(0) && Reaches(stick) ? axes : Vec2(0);
}

Vec2 Pointers::LookAxesFor(const Node& pad) {
    const Vec2 axes = Input::LookAxes();
    return axes != Vec2(0) && Reaches(pad) ? axes : Vec2(0);
}

void Pointers::ForwardDown(const PointerEvent& event, Node& target) { pointerSystem->ForwardDown(event, target); }

void KeyBinding::OnEnable() { pointerSystem->bindings.emplace_back(this); }
void KeyBinding::OnDisable() { std::erase(pointerSystem->bindings, this); }

void KeyBinding::UseCap(std::string_view capTemplate, std::function<std::string(Key)> words) {
    *capPath = capTemplate;
    *capWords = std::move(words);
}

void KeyBinding::Declare(Fields& fields) {
    fields.Required(MT_FIELD(key));
    fields.Optional(MT_FIELD(escapes));
    fields.Optional(MT_FIELD(_cap));
}

void KeyBinding::OnStart() {
    if (!_cap)
        for (const Ref<Node>& child : Owner().Children())
            if (const Ref<KeyCap> own = child->Get<KeyCap>()) _cap = own;
    if (!_cap && !capPath->empty()) {
        _cap = Instantiate<KeyCap>(*capPath, Ref<Node>(Owner()));
        // A small control keeps its face, with the cap smaller and half off its corner, and a wide one, whose text
        // runs to its ends, has it hang from its edge.
        Rect& cap = _cap->GetRect();
        const Vec2 control = GetRect().Size();
        const float side = std::min(control.x, control.y);
        cap.size = glm::min(cap.size, Vec2(side / 2));
        if (side < 2 * SmallCap) cap.position += Vec2(1, -1) * (cap.size.y * 0.4f);
        if (control.x > 1.5f * control.y) cap.position.y -= cap.size.y / 2;
    }
    if (_cap) _cap->Name(key);
}

std::string KeyCap::NameOf(Key key) {
    switch (key) {
        case Key::Escape: return "Esc";
        case Key::Delete: return "Del";
        case Key::Backspace: return "Back";
        case Key::Control: return "Ctrl";
        default: break;
    }
    std::string name = mt::NameOf(key);
    if (name.starts_with("Digit")) name.erase(0, 5);
    return name;
}

void KeyCap::Name(Key key) {
    _named = true;
    // A name that the template gives stays. A key whose name is a word says it in the player's language.
    if (_label->Text().empty()) {
        const std::string word = *capWords ? (*capWords)(key) : "";
        if (word.empty())
            _label->SetText(NameOf(key));
        else
            _label->SetKey(word);
    }
    Owner().SetActive(true);
    // As wide as the name and the label's margins need, and never narrower than high.
    Rect& cap = GetRect();
    const Rect& label = _label->GetRect();
    const float margins = label.margin.left + label.margin.right;
    cap.size.x = std::max(cap.size.y, _label->PreferredSize().x + margins + cap.size.y * 0.3f);
}

void KeyCap::OnStart() {
    if (!_named && _label->Text().empty()) Owner().SetActive(false);
}

void ShownInReach::OnLateFrame() { GetRect().alpha = Pointers::Reaches(Owner()) ? 1.0f : 0.0f; }

} // namespace mt
