#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Pointers.h"
#include "kit/hints/HintView.h"

namespace mt {

/// Shows an item's hint while a finger is held on it.
class HintTouchHandler : public Widget, public IPressHandler, public IHoverHandler {
public:
    /// With null there is no hint.
    void Setup(const GameItem* item) { _item = item; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { Release(); }
    void OnPointerExit(const PointerEvent&) override { Release(); }

private:
    static constexpr float HoldTime = 0.3f;

    Routine ShowWhenHeld(Vec2 position);
    void Release();

    const GameItem* _item = nullptr;
};

/// Shows an item's hint as soon as it is touched.
class ImmediateHintTouch : public Widget, public IPressHandler {
public:
    void Setup(const GameItem* item, float backgroundAlpha = HintView::UsualAlpha);

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { HintView::Hide(); }

private:
    const GameItem* _item = nullptr;
    float _backgroundAlpha = HintView::UsualAlpha;
};

/// Turns pointer down and up on its element into two signals. Kept for screens to carry; none does yet.
class CustomButtonTouchHandler : public Widget, public IPressHandler {
public:
    Signal<> PointerDownEvent;
    Signal<> PointerUpEvent;

    void OnPointerDown(const PointerEvent&) override { PointerDownEvent.Raise(); }
    void OnPointerUp(const PointerEvent&) override { PointerUpEvent.Raise(); }
};

/// Opens the list of the drop-down above it at about the chosen option, which a long list would otherwise hide.
/// It goes on the list's scroll view.
class ScrollRectMover : public Component {
private:
    void OnEnable() override { Start(Move()); }
    Routine Move();
};

} // namespace mt
