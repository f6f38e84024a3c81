#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

/// The save was written by a newer version of the game.
class DeprecatedClientExcepton : public Error {
public:
    DeprecatedClientExcepton() : Error("the save comes from a newer version of the game") {}
};

struct SavesMigrationModuleState {
    /// The layout that the other modules' states are in.
    uint16_t Version = 0;

    auto Serialized() { return std::tie(Version); }
};

class SavesMigrationModule : public ModuleBase<SavesMigrationModuleState> {
public:
    using ModuleBase::ModuleBase;

    /// Rewrites the states in the current layouts. A new core calls it before any other module exists.
    void Migrate(SaveMap& saves);
};

} // namespace mt
