#pragma once

#include "engine/scene/Singleton.h"

namespace mt {

/// Runs routines for objects that are not components themselves, in the scene that started them.
class AsyncProcessor : public SceneSingleton<AsyncProcessor> {};

} // namespace mt
