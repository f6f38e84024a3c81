#pragma once

#include "engine/animation/AnimatorController.h"

namespace mt {

/// Draws a parameter anew whenever its state is left, so that the next pass may play another variant.
class FloatRandomizer : public StateBehaviour {
public:
    void Declare(Fields& fields) override;
    void OnStateExit(Animator& animator) const override;

private:
    std::string _floatName;
    /// Whole numbers only.
    bool _isStep = true;
    float _minValue = 0;
    float _maxValue = 0;
};

/// Holds these parameters false for as long as its state plays.
class TurnOffParameters : public StateBehaviour {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_parameters)); }
    void OnStateUpdate(Animator& animator) const override;

private:
    std::vector<std::string> _parameters;
};

} // namespace mt
