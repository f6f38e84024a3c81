#pragma once

#include "actors/input/CustomAxis.h"
#include "engine/ui/Pointers.h"

namespace mt {

/// The movement stick, which floats to where a finger lands on its node. The move keys add to its axes while a finger
/// could reach it.
class CustomJoyStick : public Widget, public IPressHandler, public IDragHandler {
public:
    struct JoystickType {
        std::string Name;
        /// Shown only under a finger.
        bool HideOnRelease = false;
        /// The place of ring and knob at rest.
        Vec2 StartPos;

        void Declare(Fields& fields);
    };

    void Declare(Fields& fields) override;

    /// 0 is the usual layout, 1 that of build mode and 2 the tutorial's.
    void SetNewType(int type);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { Rest(); }

private:
    void OnCreate() override { SetNewType(_actualType); }
    void OnDisable() override;
    void OnFrame() override;
    int StepOrder() const override { return -100; }

    void Rest();
    void SetShown(bool shown);

    std::vector<JoystickType> _joystickType;
    int _actualType = 0;
    /// In canvas units.
    float _movementRange = 80;
    /// Siblings, with the same anchor.
    Ref<Rect> _joystickBase, _stick;
    std::string _vertAxisName = "Vertical";
    std::string _horAxisName = "Horizontal";

    std::shared_ptr<CustomAxis> _vertAxis, _horAxis;
    bool _isPressed = false;
};

} // namespace mt
