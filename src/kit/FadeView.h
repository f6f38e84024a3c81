#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// `FadeIn` goes to black, `FadeOut` comes back from it.
enum class FadeType { FadeIn, FadeOut };

/// Fades the whole screen. It stops fingers while going to black and while black, never while clearing.
class FadeView : public Component {
public:
    void Declare(Fields& fields) override;

    /// Replaces a fade that is running. The view stays active when it is done.
    void Show(float duration, std::function<void()> onEndAction, FadeType fadeType);

private:
    void OnFrame() override;

    Ref<Image> _fadeImage;
    float _fadeTime = 1;
    float _currentTimer = 0;
    bool _fadeCompleted = true;
    Color _startColor;
    Color _endColor;
    std::function<void()> _onEndAction;
};

} // namespace mt
