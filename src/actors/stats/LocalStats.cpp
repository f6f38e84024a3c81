/*
 * Implements three independent stores: named values that announce each single change, a health
 * value and a count of hits left.
 */
#include "actors/stats/LocalStats.h"

namespace mt {

void GameStats::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_defaultStats));
    fields.Optional(MT_FIELD(OnValueChanged));
}

void GameStats::SetProperty(std::string_view key, PropertyValue value) {
    _stats.SetProperty(key, std::move(value));
    OnValueChanged.Raise(std::string(key));
}

void GameStats::SetDefault() {
    for (const auto& [key, value] : _defaultStats) _stats.SetProperty(key, value);
}

void MobStats::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_health));
    fields.Optional(MT_FIELD(OnDie));
    fields.Optional(MT_FIELD(OnDamage));
}

void MobStats::ProceedDamage(float value, Node&) {
    // Exactly 0 is death. Health has no floor, so damage after death raises OnDie again.
    _health -= value;
    (_health <= 0 ? OnDie : OnDamage).Raise();
}

void Extracter::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_chopCount));
    fields.Optional(MT_FIELD(OnDie));
    fields.Optional(MT_FIELD(OnDamage));
}

void Extracter::Extract() {
    --_chopCount;
    OnDamage.Raise();
    // The last hit raises both events, OnDamage first: from a count of 4, that is the fourth.
    if (_chopCount <= 0) OnDie.Raise();
}

} // namespace mt
