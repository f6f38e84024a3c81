#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// The red flash of a hit, under every other view. Activating the view starts one too.
class ShowDamageUI : public Component {
public:
    void Declare(Fields& fields) override;
    void Show();

private:
    void OnEnable() override { Show(); }
    void OnFrame() override;

    Ref<Image> _showImage;
    float _transitionSpeed = 6;
    /// In radians: the flash is the falling quarter of a sine.
    float _alphaValue = 0;
};

} // namespace mt
