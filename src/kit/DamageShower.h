#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/Forward.h"

namespace mt {

enum class EnemyType { Neutral, Aggressive };

/// The name and health of the creature that was last hit or aimed at. Without a HUD, reports go nowhere.
class DamageShower : public SceneSingleton<DamageShower> {
public:
    /// After a hit. The caller localizes the name.
    static void Notify(std::string_view name, float currentHP, float maxHP, float damage, EnemyType typeOfEnemy);
    static void ShowPanel(std::string_view name, float normalizedHp, EnemyType typeOfEnemy);

    void Declare(Fields& fields) override;

private:
    void OnAwake() override;
    void OnFrame() override;

    float _secondsToShow = 3;
    Ref<Node> _container;
    Ref<Label> _enemyName;
    Ref<Image> _enemyHealth;
    Ref<Image> _backgroundEnemyHealth;
    TemplatePath _fadeOutObject;
    float _targetNormalizedHp = 0;
    double _lastReportTime = 0;
    double _lastDamageTime = 0;
};

} // namespace mt
