/*
 * Keeps a balance of points that grows by one with each `LevelUpEvent`, and pushes an update
 * whenever points are added or consumed.
 */
#include "rules/player/SkillpointsModule.h"

#include "rules/player/ExperienceModule.h"

namespace mt {

void SkillpointsModule::AfterSetState() {
    SharedLogic.EventManager.SubscribeTo<LevelUpEvent>(this, &SkillpointsModule::OnLevelUp);
}

void SkillpointsModule::AddPoints(uint32_t count) {
    // Summed in 64 bits and then capped: 999,998 + 5 gives 999,999.
    State.Value = static_cast<int32_t>(std::min<int64_t>(int64_t{State.Value} + count, MaxPoints));
    PushEvent(SkillPointsUpdateEvent());
}

void SkillpointsModule::Consume(uint32_t count) {
    // Compares by value, where a plain < would turn the signed side into unsigned.
    if (std::cmp_less(State.Value, count)) throw Error("not enough points for consume");
    State.Value -= static_cast<int32_t>(count);
    PushEvent(SkillPointsUpdateEvent());
}

} // namespace mt
