#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

enum class GestureType { Swipe, Move, Button };

/// Shows one moving hand at a time.
class GestureManager {
public:
    void Declare(Fields& fields);

    /// In the middle of a part of the HUD.
    void CreateGesture(GestureType type, Node& place);
    /// Keeps the pressing hand on the blocker's hole. It is seen only while the blocker is.
    void PointAtHole();
    void DeleteGesture();
    bool IsGestureOnScene() const { return static_cast<bool>(_actualGesture); }

private:
    /// Turns a new pressing hand so that it does not hide the key of the control at that point.
    void KeepOffCaps(Vec2 control);

    TemplatePath _swipeGesturePref, _moveGesturePref, _buttonGesturePref;
    Ref<Node> _actualGesture;
};

/// Slides to and fro.
class GestureMover : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_to)); }
    /// Where it goes to and fro from its own place.
    Vec2 To() const { return _to; }

private:
    void OnStart() override;

    Vec2 _to;
};

} // namespace mt
