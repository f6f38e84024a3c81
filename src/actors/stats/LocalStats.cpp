#include "actors/stats/LocalStats.h"

namespace mt {

void GameStats::Declare(Fields& fields) {
    fields.Optional("_defaultStats", _defaultStats);
    fields.Optional("OnValueChanged", OnValueChanged);
}

void GameStats::SetProperty(std::string_view key, PropertyValue value) {
    _stats.SetProperty(key, std::move(value));
    OnValueChanged.Raise(std::string(key));
}

void GameStats::SetDefault() {
    for (const auto& [key, value] : _defaultStats) _stats.SetProperty(key, value);
}

void MobStats::Declare(Fields& fields) {
    fields.Required("_health", _health);
    fields.Optional("OnDie", OnDie);
    fields.Optional("OnDamage", OnDamage);
}

void MobStats::ProceedDamage(float value, Node&) {
    _health -= value;
    (_health <= 0 ? OnDie : OnDamage).Raise();
}

void Extracter::Declare(Fields& fields) {
    fields.Optional("_chopCount", _chopCount);
    fields.Optional("OnDie", OnDie);
    fields.Optional("OnDamage", OnDamage);
}

void Extracter::Extract() {
    --_chopCount;
    OnDamage.Raise();
    if (_chopCount <= 0) OnDie.Raise();
}

} // namespace mt
