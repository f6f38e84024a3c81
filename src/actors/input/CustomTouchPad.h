#pragma once

#include "actors/input/CustomAxis.h"
#include "engine/ui/Pointers.h"

namespace mt {

/// The free part of the screen, where a drag turns the view. Its axes are this frame's turn in degrees; the mouse adds
/// to them while a finger could reach the pad.
class CustomTouchPad : public Widget, public IPressHandler, public IDragHandler {
public:
    void Declare(Fields& fields) override;

    void OnDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    int StepOrder() const override { return -100; }

    std::string _horAxisName = "Mouse X";
    std::string _vertAxisName = "Mouse Y";
    /// Degrees to a pixel, at the middle setting.
    float _sensetivity = 0.15f;

    std::shared_ptr<CustomAxis> _vertAxis, _horAxis;
    /// In pixels, since the last frame step.
    Vec2 _dragged;
};

} // namespace mt
