/*
 * Adds small touches to a node's look: a material blend that ends by switching the node off, and a
 * slight random tilt.
 */
#include "world/building/early/Flourishes.h"

#include "engine/base/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace mt {
namespace {

/// Degrees either way.
constexpr float Tilt = 0.1f;

} // namespace

Routine PretyBuilder::Blend() {
    const auto look = Owner().Get<MeshRenderer>();
    for (float time = 0; time <= 1; co_await NextFrame()) {
        time += Time::Delta();
        // The last step can overshoot, as 0.99 + 0.03 does, so the value is capped at 1.
        if (look) look->OwnMaterial()->SetFloat("_preBuildBlend", std::min(time, 1.0f));
    }
    // The frame after the look is whole.
    Owner().SetActive(false);
}

void SimpleRotator::OnStart() {
    Random& random = Random::Shared();
    const Vec3 tilt(random.Range(-Tilt, Tilt), random.Range(-Tilt, Tilt), random.Range(-Tilt, Tilt));
    // Added to the present angles, so the rotation set beforehand is kept.
    Owner().SetLocalAngles(Owner().LocalAngles() + tilt);
}

} // namespace mt
