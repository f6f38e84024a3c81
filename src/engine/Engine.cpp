/*
 * Registers the component types of the engine's subsystems in one call; a further subsystem joins
 * by adding its header and its registration function here.
 */
#include "engine/Engine.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Components.h"
#include "engine/model/Model.h"
#include "engine/navigation/Components.h"
#include "engine/physics/Components.h"
#include "engine/render/Components.h"
#include "engine/ui/Ui.h"

namespace mt {

void RegisterEngineComponents() {
    RegisterAnimationComponents();
    RegisterRenderComponents();
    RegisterModelComponents();
    RegisterPhysicsComponents();
    RegisterNavigationComponents();
    RegisterAudioComponents();
    RegisterUiComponents();
}

} // namespace mt
