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
    /// Over the stops in turn, and again and again from wherever the walker has got to, so that it always leads on
    /// from him. A stop that lies farther from the last than he does is behind him, and left out.
    void ShowWay(Node& walker, std::vector<Vec3> stops, float timer);

private:
    void OnFrame() override;
    /// Asks for the way from the start to the next stop that is not yet behind it, and so on to the last.
    void Plan(Vec3 start);
    void Follow(const NavPath& path);
    void RepeatWay();

    Ref<LineRenderer> _trailRenderer;
    float _yOffset = 0.25f;
    NavPath _path;
    float _fadeTimer = 0;
    float _currentTimer = 0;
    bool _isLooping = true;
    Ref<Node> _walker;
    std::vector<Vec3> _stops;
    /// The stop that the way asked for now leads to.
    size_t _leg = 0;
};

} // namespace mt
