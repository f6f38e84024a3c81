#include "engine/Engine.h"

#include "engine/animation/Animator.h"

namespace mt {

void RegisterEngineComponents() { RegisterAnimationComponents(); }

} // namespace mt
