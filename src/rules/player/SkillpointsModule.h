#pragma once

#include "core/logic/ModuleBase.h"

namespace mt {

struct SkillPointsUpdateEvent {};

struct SkillpointsState {
    int32_t Value = 0;

    auto Serialized() { return std::tie(Value); }
};

/// The points that recipes are learnt with: one for each level gained.
class SkillpointsModule : public ModuleBase<SkillpointsState> {
public:
    static constexpr int MaxPoints = 999'999;

    using ModuleBase::ModuleBase;

    int GetPoints() const { return State.Value; }
    void AddPoints(uint32_t count);
    /// Throws when there are too few.
    void Consume(uint32_t count);

private:
    void AfterSetState() override;
    void OnLevelUp() { AddPoints(1); }
};

} // namespace mt
