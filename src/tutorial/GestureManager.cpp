#include "tutorial/GestureManager.h"

#include "engine/ui/Ui.h"

namespace mt {

void GestureManager::Declare(Fields& fields) {
    fields.Required("_swipeGesturePref", _swipeGesturePref);
    fields.Required("_moveGesturePref", _moveGesturePref);
}

void GestureManager::CreateGesture(GestureType type, Node& place) {
    DeleteGesture();
    _actualGesture = Instantiate(type == GestureType::Swipe ? _swipeGesturePref : _moveGesturePref, Ref(place));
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
