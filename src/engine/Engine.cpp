#include "engine/Engine.h"

#include "engine/animation/Animator.h"
#include "engine/render/Components.h"

namespace mt {

void RegisterEngineComponents() {
    RegisterAnimationComponents();
    RegisterRenderComponents();
}

} // namespace mt
