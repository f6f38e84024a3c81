#pragma once

#include "engine/scene/Scene.h"

namespace mt {

/// Makes the player hungry and thirsty as time goes by, and hurts one who has run out. It rests during the tutorial.
class StatsTicker : public Component {
public:
    void Declare(Fields& fields) override;

private:
    struct Countdown {
        float period;
        float elapsed = 0;

        /// Counts this frame, and starts over when the time is up.
        bool Tick();
    };

    void OnFrame() override;

    Countdown _hunger{15};
    Countdown _thirst{15};
    Countdown _damage{10};
    float _hungerValueStep = 1;
    float _thirstValueStep = 1;
    float _damageOnDegyDrated = 1;
    float _damageOnStarved = 1;
};

} // namespace mt
