#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// A notice's timing, in seconds.
struct NotificationViewData {
    void Declare(Fields& fields);

    float ShowTime = 0.25f;
    /// From the start of the fade-in to the start of the fade-out.
    float DelayTime = 2.5f;
    float HideTime = 0.4f;
    float MovementTime = 0.3f;
    /// Where it slides in from.
    Vec2 MovementStartPos;
};

/// A line of text, perhaps with an icon, that slides in and fades away. Screens use it for their own notices too.
class NotificationView : public Component {
public:
    void Declare(Fields& fields) override;

    void Show(const NotificationViewData& data, std::string_view text, const SpritePtr& icon = {});
    void Cancel();
    bool IsShowing() const { return _isShowing; }

private:
    void OnCreate() override;
    void StopAnimations();

    /// Its own rectangle, unless another is named. It is also what fades.
    Ref<Rect> _transformToMove;
    Ref<Label> _label;
    Ref<Image> _icon;
    bool _isShowing = false;
    std::vector<Ref<Task>> _animations;
};

} // namespace mt
