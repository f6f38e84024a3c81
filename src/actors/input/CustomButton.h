#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/ui/Pointers.h"

namespace mt {

/// An on-screen button that the game polls by name: `CustomButton::Named("Interact").GetButton()`.
class CustomButton : public Widget, public IPressHandler {
public:
    /// A button joins when its node is first active, and replaces an earlier one of its name.
    static inline Global<OrderedMap<std::string, Ref<CustomButton>>> AllButtons1;

    /// Throws when there is none.
    static CustomButton& Named(std::string_view name);

    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_name)); }
    void Expose(Operations& operations) override { operations.Add("SetDefault", &CustomButton::SetDefault); }

    bool GetButton() const { return _isPressed; }
    /// These two hold for the whole of the frame after the change, so that every reader sees it whatever its turn.
    bool GetButtonDown() const { return WasLastFrame(_lastPressedFrame); }
    bool GetButtonUp() const { return WasLastFrame(_lastReleasedFrame); }

    void Press();
    void Release();
    /// Lets go without reporting a release.
    void SetDefault();

    void OnPointerDown(const PointerEvent&) override { Press(); }
    void OnPointerUp(const PointerEvent& event) override;

private:
    static constexpr int64_t Never = -1;

    static bool WasLastFrame(int64_t frame) { return frame != Never && Time::FrameCount() == frame + 1; }

    void OnCreate() override { (*AllButtons1)[_name] = this; }
    void OnDisable() override { SetDefault(); }

    std::string _name;
    bool _isPressed = false;
    int64_t _lastPressedFrame = Never;
    int64_t _lastReleasedFrame = Never;
};

} // namespace mt
