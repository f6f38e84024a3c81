#include "actors/StateBehaviours.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"

namespace mt {

void FloatRandomizer::Declare(Fields& fields) {
    fields.Required("_floatName", _floatName);
    fields.Optional("_isStep", _isStep);
    fields.Optional("_minValue", _minValue);
    fields.Required("_maxValue", _maxValue);
}

void FloatRandomizer::OnStateExit(Animator& animator) const {
    const float value = Random::Shared().Range(_minValue, _maxValue);
    animator.SetFloat(_floatName, _isStep ? static_cast<float>(RoundToInt(value)) : value);
}

void TurnOffParameters::OnStateUpdate(Animator& animator) const {
    for (const std::string& name : _parameters) animator.SetBool(name, false);
}

} // namespace mt
