#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// The player's level and progress, for content to listen to.
class SharedLogicXP : public Component {
public:
    Event<> OnXPUpdate, OnLevelUp;

    void Declare(Fields& fields) override;

    int GetLevel() const;
    /// Above the level's threshold.
    float GetXP() const;
    /// The share of the level that is done; negative at the top level.
    float GetInhXP() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void ChangeXP() { OnXPUpdate.Raise(); }
    void LevelUp() { OnLevelUp.Raise(); }
};

} // namespace mt
