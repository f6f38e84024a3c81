#pragma once

namespace mt {

/// How a change gathers and loses speed. "In" starts gently, "Out" ends gently, "Back" overshoots.
enum class Ease { Linear, In, Out, InOut, InCubic, OutCubic, InBack, OutBack, Step };

/// Maps progress in 0..1 (clamped) to the share of the change that has been made.
float Eased(Ease ease, float t);

} // namespace mt
