/*
 * Registers the tutorial's component classes in one call; the gesture, target and button managers
 * are plain members and need no entry.
 */
#include "tutorial/Components.h"

#include "tutorial/TutorIslandMob.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"

namespace mt {

void RegisterTutorialComponents() {
    RegisterComponents<BorderManager, BorderWall, GestureMover, TargetMoverRotator, TutorialManager, TutorialMessage,
                       TutorIslandMob>();
}

} // namespace mt
