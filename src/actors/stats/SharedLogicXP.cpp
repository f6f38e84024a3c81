/*
 * Passes the rules' experience events on to scene listeners and works out progress within the
 * level afresh from ExperienceModule on each call, keeping no copy.
 */
#include "actors/stats/SharedLogicXP.h"

#include "host/Game.h"
#include "rules/player/ExperienceModule.h"

namespace mt {

void SharedLogicXP::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(OnXPUpdate));
    fields.Optional(MT_FIELD(OnLevelUp));
}

int SharedLogicXP::GetLevel() const { return Rules<ExperienceModule>().GetLvl(); }

float SharedLogicXP::GetXP() const {
    const auto& experience = Rules<ExperienceModule>();
    // With 250 points in all and a level that begins at 200, this gives 50.
    return experience.GetXP() - static_cast<float>(experience.XpForLevel(GetLevel()));
}

float SharedLogicXP::GetInhXP() const {
    const auto& experience = Rules<ExperienceModule>();
    // If the next level begins at 300, those 50 points give 50 / (300 - 200) = 0.5.
    return GetXP() / static_cast<float>(experience.ExpToNextLvl() - experience.XpForLevel(GetLevel()));
}

void SharedLogicXP::OnEnable() {
    Events().SubscribeTo<XPUpdateEvent>(this, &SharedLogicXP::ChangeXP);
    Events().SubscribeTo<LevelUpEvent>(this, &SharedLogicXP::LevelUp);
    // Listeners get the present value without waiting for the next change.
    ChangeXP();
}

void SharedLogicXP::OnDisable() {
    Events().UnSubscribeTo<XPUpdateEvent>(this, &SharedLogicXP::ChangeXP);
    Events().UnSubscribeTo<LevelUpEvent>(this, &SharedLogicXP::LevelUp);
}

} // namespace mt
