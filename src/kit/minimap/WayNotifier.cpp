/*
 * Asks for a path leg by leg, joins the answers into one list of points, and feeds that list to
 * the line a point a frame while its texture scrolls. Once faded, the way is destroyed, replayed,
 * or planned anew from the walker. OnFrame does nothing while the line has no points.
 */
#include "kit/minimap/WayNotifier.h"

#include "engine/render/LineRenderer.h"

namespace mt {

void WayNotifier::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_trailRenderer));
    fields.Optional(MT_FIELD(_yOffset));
}

void WayNotifier::ShowWay(Vec3 positionStart, Vec3 positionEnd, float timer, bool loop) {
    _walker = {};
    _stops = {positionEnd};
    _fadeTimer = timer;
    _isLooping = loop;
    Plan(positionStart);
}

void WayNotifier::ShowWay(Node& walker, std::vector<Vec3> stops, float timer) {
    if (stops.empty()) throw Error("a way needs somewhere to go");
    _walker = walker;
    _stops = std::move(stops);
    _fadeTimer = timer;
    _isLooping = true;
    Plan(walker.Position());
}

void WayNotifier::Plan(Vec3 start) {
    _currentTimer = 0;
    _path.clear();
    const Vec3 goal = _stops.back();
    const auto behind = [&](Vec3 stop) { return glm::distance(start, goal) < glm::distance(stop, goal); };
    // The last stop is at distance 0 from the goal, so the search always finds one. For a start 10
    // from the goal and stops at 15, 6 and 0, the first leg leads to the 6.
    _leg = std::ranges::find_if_not(_stops, behind) - _stops.begin();
    Navigation::RequestPath(this, start, _stops[_leg], [this](const NavPath& path) { Follow(path); });
}

void WayNotifier::Follow(const NavPath& path) {
    if (path.empty()) return;
    // The next leg begins where this one ends.
    _path.insert(_path.end(), path.begin() + (_path.empty() ? 0 : 1), path.end());
    if (++_leg < _stops.size()) {
        Navigation::RequestPath(this, path.back(), _stops[_leg], [this](const NavPath& next) { Follow(next); });
        return;
    }
    // Reached once for each plan, after its last leg, so no point is raised twice.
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
    if (line.size() < _path.size()) line.push_back(_path[line.size()]);

    _currentTimer += Time::Delta();
    // Full until the timer runs out, then down to 0 within a second: with a timer of 5, alpha is a
    // half at 5.5 seconds.
    const float alpha = Clamp01(1 - (_currentTimer - _fadeTimer));
    Material& material = *_trailRenderer->OwnMaterial();
    material.SetFloat("alphaFade", alpha);
    material.SetTextureOffset({-Repeat(_currentTimer, 1), 0});
    if (alpha > 0.05f) return;
    if (!_isLooping) return Owner().Destroy();
    if (!_walker) return RepeatWay();
    // The empty line keeps OnFrame idle until the new path is complete.
    line.clear();
    Plan(_walker->Position());
}

} // namespace mt
