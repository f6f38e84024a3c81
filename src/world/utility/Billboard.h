#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace mt {

/// Keeps its node turned the way the main camera is.
class Billboard : public Component {
    // Late, so as not to trail a camera that turns in its own frame step.
    void OnLateFrame() override {
        if (const Ref<Camera> camera = Camera::Main()) Owner().SetRotation(camera->Owner().Rotation());
    }
};

} // namespace mt
