#pragma once

#include "actors/stats/DamageReceiver.h"
#include "core/helpers/PropertyContainer.h"

// Stats that live in the scene only, and are never saved.

namespace mt {

/// Values by name. Kept for a template to carry, for the HUD's blood overlay; nothing in the game places it.
class GameStats : public Component, public IPropertyContainer {
public:
    /// With the key.
    Event<const std::string&> OnValueChanged;

    void Declare(Fields& fields) override;

    const PropertyMap& Properties() const override { return _stats.Properties(); }
    void SetProperty(std::string_view key, PropertyValue value) override;
    void RemoveProperty(std::string_view key) override { _stats.RemoveProperty(key); }
    /// Tells no listener.
    void SetDefault();

private:
    void OnCreate() override { SetDefault(); }

    OrderedMap<std::string, std::string> _defaultStats;
    PropertyContainer _stats;
};

/// Health of its own, for a creature's template. Kept for content to carry; nothing in the game places it.
class MobStats : public Component, public IStatsable {
public:
    Event<> OnDie, OnDamage;

    void Declare(Fields& fields) override;
    void ProceedDamage(float value, Node& sender) override;

private:
    float _health = 0;
};

/// Counts a tool's hits. Kept for content to carry; nothing in the game places it.
class Extracter : public Component, public IExtractable {
public:
    Event<> OnDie, OnDamage;

    void Declare(Fields& fields) override;
    void Extract() override;

private:
    int _chopCount = 4;
};

} // namespace mt
