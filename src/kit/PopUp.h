#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// The defaults suit a template made from "UI/Kit/PopUp".
struct PoUpSettings {
    void Declare(Fields& fields);

    /// The children "Panel" and "Dim", unless others are named.
    Ref<Rect> PanelToMove;
    Ref<Image> BackgroundImage;
    /// What becomes of the window when it has slid out.
    bool DestroyAtEnd = false;
    bool DisableAtEnd = true;
    Vec2 ShowPos{0, -20};
    Vec2 HidePos{0, -1400};
    /// The curve between the other two bends toward this.
    Vec2 BetweenPos{0, 160};
};

/// A window whose panel slides in and out while the screen behind it dims. One with frame work of its own calls
/// `Slide` from there.
class PopUp : public Component {
public:
    enum class PopUpState { Show, Hide };

    void Declare(Fields& fields) override { fields.Optional(MT_FIELD(_popUpSettings)); }
    void Expose(Operations& operations) override { operations.Add("DisableWindow", &PopUp::DisableWindow); }

    /// Each does nothing when the window is already going that way.
    void ShowWindow();
    void DisableWindow();
    bool IsShowing() const { return _state == PopUpState::Show; }
    /// Keeps the window active after it has slid out.
    void DontDestroyOrDisable();

protected:
    void OnStart() override;
    void OnDisable() override;
    void Slide();

private:
    static constexpr float EstimatedTime = 0.2f;

    void OnFrame() override { Slide(); }
    void Place(float shown);

    PoUpSettings _popUpSettings;
    /// Since the slide began.
    float _time = Infinity;
    PopUpState _state = PopUpState::Hide;
};

} // namespace mt
