#pragma once

#include <map>

#include "core/logic/ModuleBase.h"

namespace mt {

struct XPUpdateEvent {};
/// One for each level gained.
struct LevelUpEvent {};

struct Experience {
    float XP = 0;
    /// When experience was last earned in play.
    int64_t LastExpGettingTime = 0;

    auto Serialized() { return std::tie(XP, LastExpGettingTime); }
};

/// Experience, and the level that follows from it. A new level fills the vital stats.
class ExperienceModule : public ModuleBase<Experience> {
public:
    using ModuleBase::ModuleBase;

    /// For rewards and purchases. Does nothing at the top level.
    void AddExp(int count);
    /// For what is earned in play.
    void AddXPByReason(int count);

    float GetXP() const { return State.XP; }
    int64_t GetLastTimestamp() const { return State.LastExpGettingTime; }
    int GetLvl() const;
    bool IsMaxLvl() const { return !_thresholds.contains(GetLvl() + 1); }
    /// The total at which a level is reached. Throws when there is no such level.
    int XpForLevel(int lvl) const;
    /// That total for the next level, or -1.
    int ExpToNextLvl() const { return IsMaxLvl() ? -1 : XpForLevel(GetLvl() + 1); }

private:
    void AfterSetState() override;
    void Gain(int count);
    void CheckForNewLevel();

    std::map<int, int> _thresholds;
    int _announcedLevel = 0;
};

} // namespace mt
