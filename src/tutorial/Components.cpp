#include "tutorial/Components.h"

#include "tutorial/TutorIslandMob.h"
#include "tutorial/TutorialManager.h"

namespace mt {

void RegisterTutorialComponents() {
    RegisterComponents<BorderManager, BorderWall, GestureMover, TargetMoverRotator, TutorialManager, TutorIslandMob>();
}

} // namespace mt
