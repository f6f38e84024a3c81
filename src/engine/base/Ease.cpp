/*
 * Shapes progress with one formula per curve, where each "Out" curve is its "In" partner run
 * backwards.
 */
#include "engine/base/Ease.h"

#include "engine/base/Math.h"

namespace mt {

float Eased(Ease ease, float t) {
    constexpr float overshoot = 1.7f;
    t = Clamp01(t);
    // Makes both ends exact, and lets Step reach 1.
    if (t == 0 || t == 1) return t;
    switch (ease) {
        case Ease::Linear: break;
        case Ease::In: return t * t;
        case Ease::Out: return 1 - Eased(Ease::In, 1 - t);
        case Ease::InOut: return SmoothStep(0, 1, t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - Eased(Ease::InCubic, 1 - t);
        // Dips below 0 first: halfway it stands at -0.0875.
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: return 1 - Eased(Ease::InBack, 1 - t);
        case Ease::Step: return 0;
    }
    return t;
}

} // namespace mt
