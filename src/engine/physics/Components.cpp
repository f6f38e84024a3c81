/*
 * Hands the box, sphere, capsule, mesh and character colliders to RegisterComponents in one call.
 */
#include "engine/physics/Components.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/Template.h"

namespace mt {

void RegisterPhysicsComponents() {
    RegisterComponents<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController>();
}

} // namespace mt
