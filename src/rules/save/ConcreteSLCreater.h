#pragma once

#include <memory>

#include "core/logic/SharedLogicCore.h"

namespace mt {

/// Makes cores that know all the game's modules.
namespace ConcreteSLCreater {

const ModuleRegistry& Registry();

/// A new game.
std::shared_ptr<SharedLogicCore> CreateNewSharedLogic();
/// From an encoded save map. Throws `SerializationError`, also for a module's state that cannot be read, or
/// `DeprecatedClientExcepton`.
std::shared_ptr<SharedLogicCore> CreateNewSharedLogic(ByteView serializedsate);
/// Whether the bytes are a save map at all.
bool CheckIsCorrect(ByteView serializedsate);

} // namespace ConcreteSLCreater

} // namespace mt
