#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

struct BlackMarksChangedEvent {};

struct BlackMarkModuleState {
    uint8_t AmountOfMarks = 1;

    auto Serialized() { return std::tie(AmountOfMarks); }
};

/// The scarce currency that brings the dead back with all their belongings.
class BlackMarkModule : public ModuleBase<BlackMarkModuleState> {
public:
    static constexpr std::string_view ItemId = "blackMark";
    static constexpr int MaxMarks = 254;

    using ModuleBase::ModuleBase;

    int GetMarksAmount() const { return State.AmountOfMarks; }
    /// These two change all or nothing, and tell which.
    bool AddMark(int amount);
    bool SpendMarks(int amount);
};

} // namespace mt
