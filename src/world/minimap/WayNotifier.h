#pragma once

#include "engine/navigation/Navigation.h"
#include "engine/scene/Scene.h"

namespace mt {

class LineRenderer;

/// A line on the ground that shows the way: it grows from its start, runs for a while and fades.
class WayNotifier : public Component {
public:
    static WayNotifier& Create() { return Instantiate<WayNotifier>("WayNotifier"); }

    void Declare(Fields& fields) override;

    /// Between the nearest walkable points. After `timer` seconds it fades, and then starts again or destroys itself.
    void ShowWay(Vec3 positionStart, Vec3 positionEnd, float timer, bool loop);

private:
    void OnFrame() override;
    void Follow(const NavPath& path);
    void RepeatWay();

    Ref<LineRenderer> _trailRenderer;
    float _yOffset = 0.25f;
    NavPath _path;
    float _fadeTimer = 0;
    float _currentTimer = 0;
    bool _isLooping = true;
};

} // namespace mt
