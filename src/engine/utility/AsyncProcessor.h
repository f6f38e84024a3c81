#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// Runs routines for objects that are not components themselves.
class AsyncProcessor : public Component {};

} // namespace mt
