/*
 * Lets animator states write to their own animator's parameters: one sets a random float as its
 * state is left, the other clears a list of booleans on each update.
 */
#include "actors/StateBehaviours.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"

namespace mt {

void FloatRandomizer::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_floatName));
    fields.Optional(MT_FIELD(_isStep));
    fields.Optional(MT_FIELD(_minValue));
    fields.Required(MT_FIELD(_maxValue));
}

void FloatRandomizer::OnStateExit(Animator& animator) const {
    const float value = Random::Shared().Range(_minValue, _maxValue);
    // A stepped value is rounded but still set as a float: 1.7 becomes 2.0.
    animator.SetFloat(_floatName, _isStep ? static_cast<float>(RoundToInt(value)) : value);
}

void TurnOffParameters::OnStateUpdate(Animator& animator) const {
    for (const std::string& name : _parameters) animator.SetBool(name, false);
}

} // namespace mt
