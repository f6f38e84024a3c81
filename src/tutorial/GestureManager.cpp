/*
 * Shows a hand that demonstrates a gesture, and keeps it over the hole of the modal blocker. A new
 * pressing hand is mirrored once, when made, so that it covers no key cap; later calls only move
 * it. The hand's own component supplies the sliding, and the far end of that slide is part of the
 * mirroring test.
 */
#include "tutorial/GestureManager.h"

#include "engine/ui/Ui.h"
#include "kit/SimpleUI.h"
#include "kit/hints/ModalBlockerUI.h"

namespace mt {

void GestureManager::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_swipeGesturePref));
    fields.Required(MT_FIELD(_moveGesturePref));
    fields.Required(MT_FIELD(_buttonGesturePref));
}

void GestureManager::CreateGesture(GestureType type, Node& place) {
    DeleteGesture();
    // The order must match GestureType, whose value is the index; at() throws for one outside the
    // three.
    const std::array templates{&_swipeGesturePref, &_moveGesturePref, &_buttonGesturePref};
    _actualGesture = Instantiate(*templates.at(static_cast<size_t>(type)), Ref(place));
}

void GestureManager::PointAtHole() {
    const auto blocker = SimpleUI::Get<ModalBlockerUI>();
    if (!blocker || !blocker->IsLive()) return;
    const bool made = !IsGestureOnScene();
    if (made) CreateGesture(GestureType::Button, blocker->Owner());
    // Set on each call, since the hole may move with its control.
    _actualGesture->Require<Rect>().SetScreenPosition(blocker->HoleCenter());
    if (made) KeepOffCaps(blocker->HoleCenter());
}

void GestureManager::KeepOffCaps(Vec2 control) {
    std::vector<ScreenBox> caps;
    // Only caps in sight count, and only those whose binding covers the pointed spot; other keys
    // may be hidden.
    for (const Ref<KeyBinding>& binding : Scene::FindAll<KeyBinding>())
        if (const Ref<KeyCap>& cap = binding->Cap();
            cap && cap->Owner().IsActive() && binding->GetRect().Contains(control))
            caps.push_back(cap->GetRect().Place().Box());
    const Ref<GestureMover> mover = _actualGesture->GetInChildren<GestureMover>();
    if (caps.empty() || !mover) return;
    // The hand is mirrored to whichever side of the control leaves its key in sight, at both ends of its way.
    Rect& hand = mover->Owner().Require<Rect>();
    const Vec2 from = hand.position;
    // The unmirrored hand comes first, so it is kept whenever it is clear. Scaling the parent by
    // (-1, 1) takes a hand at (40, -30) to (-40, -30) and flips its picture too.
    for (const Vec2& mirror : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
        _actualGesture->SetLocalScale(Vec3(mirror, 1));
        bool clear = true;
        for (const Vec2& at : {from, mover->To()}) {
            // The hand is really moved to each end, because its box on screen is worked out from
            // its present place.
            hand.position = at;
            clear = clear &&
                    std::ranges::none_of(caps, [&](const ScreenBox& cap) { return cap.Overlaps(hand.Place().Box()); });
        }
        // Put back before any return, or the slide in OnStart would begin from the wrong end.
        hand.position = from;
        if (clear) return;
    }
    // No side is clear, so the hand stays unmirrored.
    _actualGesture->SetLocalScale(1);
}

void GestureManager::DeleteGesture() {
    if (_actualGesture) _actualGesture->Destroy();
}

void GestureMover::OnStart() {
    Rect& rect = Owner().Require<Rect>();
    Animate(rect.position, _to, 0.9f, [&rect](Vec2 position) { rect.position = position; })
        .With(Ease::InOut)
        .Yoyo(Tween::Forever);
}

} // namespace mt
