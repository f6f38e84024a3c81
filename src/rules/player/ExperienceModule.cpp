/*
 * Derives the level from the total experience and a table of thresholds, and tells others when it
 * rises. The table is read on loading, before any level is asked for. Both ways of adding end in
 * `Gain`, which pushes the update and then compares the level with the last one announced.
 */
#include "rules/player/ExperienceModule.h"

#include "core/SharedTime.h"
#include "rules/design/Definitions.h"
#include "rules/design/QuestRecords.h"
#include "rules/player/PlayerStatsModule.h"
#include "rules/player/SkillpointsModule.h"

namespace mt {

void ExperienceModule::AfterSetState() {
    for (const ExperienceDef& row : Definitions::GetAll<ExperienceDef>())
        if (!_thresholds.emplace(row.Lvl, row.XpAbs).second) throw Error("level {} is defined twice", row.Lvl);
    // Levels already reached in the loaded state are not announced again.
    _announcedLevel = GetLvl();
}

void ExperienceModule::AddExp(int count) {
    if (!IsMaxLvl()) Gain(count);
}

void ExperienceModule::AddXPByReason(int count) {
    State.LastExpGettingTime = SharedTime::GetTimestamp();
    // Unlike `AddExp`, this lets the total grow at the top level too.
    Gain(count);
}

int ExperienceModule::GetLvl() const {
    int level = 0;
    // Levels must run from 1 without a gap, or the count stops there. With thresholds 0, 100 and
    // 250, a total of 120 passes the first two and gives level 2.
    for (auto next = _thresholds.find(1); next != _thresholds.end(); ++next, ++level)
        if (next->first != level + 1 || !(State.XP >= static_cast<float>(next->second))) break;
    return level;
}

int ExperienceModule::XpForLevel(int lvl) const {
    if (const int* threshold = Find(_thresholds, lvl)) return *threshold;
    throw Error("lvl {} is out of range", lvl);
}

void ExperienceModule::Gain(int count) {
    State.XP += static_cast<float>(count);
    PushEvent(XPUpdateEvent());
    CheckForNewLevel();
}

void ExperienceModule::CheckForNewLevel() {
    // Noted first, so that a listener which adds experience does not have the same levels announced again.
    const int level = GetLvl();
    const int gained = level - std::exchange(_announcedLevel, level);
    if (gained == 0) return;
    // It only hears of levels once it exists.
    Get<SkillpointsModule>();
    // Going from level 3 to 5 pushes two events, and the stats are then filled once.
    for (int i = 0; i < gained; ++i) PushEvent(LevelUpEvent());
    Get<PlayerStatsModule>().Reset();
}

} // namespace mt
