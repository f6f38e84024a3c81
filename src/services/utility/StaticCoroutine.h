#pragma once

#include "engine/scene/Singleton.h"

namespace mt {

/// Runs routines for code that has no component of its own. They last across scenes. Nothing in the game uses it.
class StaticCoroutine : public SingletonTrellact<StaticCoroutine> {
public:
    static Ref<Task> DoCoroutine(Routine routine) { return Instance()->Start(std::move(routine)); }
};

} // namespace mt
