#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

struct TimeStorage {
    /// 0 in saves from before it was kept.
    int64_t StartTime = 0;

    auto Serialized() { return std::tie(StartTime); }
};

/// How long ago the game was first started, in milliseconds.
class TimeModule : public ModuleBase<TimeStorage> {
public:
    using ModuleBase::ModuleBase;

    int64_t GetStartTime();
    int64_t GetTimeSinceStart();
    void Reset();

private:
    void MakeDefaultStateProtected() override { Reset(); }
};

} // namespace mt
