/*
 * Draws a found path as a line that grows, scrolls and fades. `ShowWay` sets the timing and
 * requests the path, `Follow` stores it when it arrives, and `OnFrame` animates it, idling while
 * the line has no points.
 */
#include "world/minimap/WayNotifier.h"

#include "engine/render/LineRenderer.h"

namespace mt {

void WayNotifier::Declare(Fields& fields) {
    fields.Required("_trailRenderer", _trailRenderer);
    fields.Optional("_yOffset", _yOffset);
}

void WayNotifier::ShowWay(Vec3 positionStart, Vec3 positionEnd, float timer, bool loop) {
    _currentTimer = 0;
    _fadeTimer = timer;
    _isLooping = loop;
    Navigation::RequestPath(this, positionStart, positionEnd, [this](const NavPath& path) { Follow(path); });
}

void WayNotifier::Follow(const NavPath& path) {
    if (path.empty()) return;
    _path = path;
    for (Vec3& point : _path) point.y += _yOffset;
    RepeatWay();
}

void WayNotifier::RepeatWay() {
    _currentTimer = 0;
    _trailRenderer->points = {_path.front()};
}

void WayNotifier::OnFrame() {
    std::vector<Vec3>& line = _trailRenderer->points;
    if (line.empty()) return;
    // The line's size is the index of the next point, so one is added each frame: a path of 40
    // points is whole after 39 frames.
    if (line.size() < _path.size()) line.push_back(_path[line.size()]);

    _currentTimer += Time::Delta();
    // The fade takes about a second. With a timer of 3, alpha is 1 until 3 seconds, 0.5 at 3.5,
    // and the run ends near 3.95.
    const float alpha = Clamp01(1 - (_currentTimer - _fadeTimer));
    Material& material = *_trailRenderer->OwnMaterial();
    material.SetFloat("alphaFade", alpha);
    material.SetTextureOffset({-Repeat(_currentTimer, 1), 0});
    if (alpha > 0.05f) return;
    if (_isLooping)
        RepeatWay();
    else
        Owner().Destroy();
}

} // namespace mt
