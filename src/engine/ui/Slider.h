#pragma once

#include "engine/ui/Button.h"

namespace mt {

/// A value between two ends, from left to right.
class Slider : public Control, public IDragHandler {
public:
    float min = 0;
    float max = 1;
    Event<float> onChanged;

    void Declare(Fields& fields) override;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueQuietly(float value);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    void OnCreate() override;

    float _value = 0;
    bool _wholeNumbers = false;
    Ref<Image> _fill;
    /// Runs along its parent.
    Ref<Rect> _handle;
};

} // namespace mt
