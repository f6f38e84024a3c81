#include "tutorial/GestureManager.h"

#include "engine/ui/Ui.h"
#include "ui/SimpleUI.h"
#include "ui/hints/ModalBlockerUI.h"

namespace mt {

void GestureManager::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_swipeGesturePref));
    fields.Required(MT_FIELD(_moveGesturePref));
    fields.Required(MT_FIELD(_buttonGesturePref));
}

void GestureManager::CreateGesture(GestureType type, Node& place) {
    DeleteGesture();
    const std::array templates{&_swipeGesturePref, &_moveGesturePref, &_buttonGesturePref};
    _actualGesture = Instantiate(*templates.at(static_cast<size_t>(type)), Ref(place));
}

void GestureManager::PointAtHole() {
    const auto blocker = SimpleUI::Get<ModalBlockerUI>();
    if (!blocker || !blocker->IsLive()) return;
    if (!IsGestureOnScene()) CreateGesture(GestureType::Button, blocker->Owner());
    _actualGesture->Require<Rect>().SetScreenPosition(blocker->HoleCenter());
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
