#include "engine/navigation/NavWorld.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSurface.h"
#include "engine/scene/Scene.h"

namespace mt {
namespace {

Global<NavWorld> TheWorld;

} // namespace

NavWorld& NavWorld::Get() { return *TheWorld; }

NavWorld::NavWorld() {
    Frame::On(Stage::Agents).Add(this, &NavWorld::MoveAgents);
    Frame::On(Stage::Agents).Add(this, &NavWorld::AnswerRequests);
}

void NavWorld::Use(NavSurface& surface) {
    _crowd.reset();
    _mesh.reset();
    _surface = surface;
    _bakeIsDue = true;
}

void NavWorld::Drop(const NavSurface& surface) {
    if (_surface != &surface) return;
    _crowd.reset();
    _mesh.reset();
    _surface = {};
}

NavMesh* NavWorld::Mesh() {
    if (_surface && std::exchange(_bakeIsDue, false)) Bake(*_surface);
    for (const Ref<NavCutout>& cutout : std::exchange(_changedCutouts, {}))
        if (_mesh && cutout && cutout->IsLive()) _mesh->SetCutout(cutout.Get(), cutout->WorldBox());
    return _mesh.get();
}

void NavWorld::Bake(const NavSurface& surface) {
    _mesh = std::make_unique<NavMesh>(surface.Settings, surface.CollectShapes());
    _crowd = std::make_unique<NavCrowd>(*_mesh);
    _changedCutouts = Scene::FindAll<NavCutout>();
}

void NavWorld::Refresh(NavCutout& cutout) { _changedCutouts.emplace_back(cutout); }

void NavWorld::Remove(NavCutout& cutout) {
    if (_mesh) _mesh->SetCutout(&cutout, std::nullopt);
}

void NavWorld::Add(NavAgent& agent) { _agents.emplace_back(agent); }

void NavWorld::Remove(NavAgent& agent) {
    std::erase(_agents, Ref(agent));
    if (_crowd) _crowd->Remove(&agent);
}

void NavWorld::Add(Request request) {
    std::erase_if(_requests, [&](const Request& earlier) { return earlier.requester == request.requester; });
    _requests.push_back(std::move(request));
}

void NavWorld::MoveAgents() {
    if (!Mesh()) return;
    _mesh->Refresh();
    if (Time::Delta() <= 0) return;
    for (const Ref<NavAgent>& agent : _agents) Guarded([&] { agent->Steer(*_crowd); });
    _crowd->Advance(Time::Delta());
    for (const Ref<NavAgent>& agent : _agents) agent->Follow(*_crowd, *_mesh, Time::Delta());
}

void NavWorld::AnswerRequests() {
    while (!_requests.empty() && _requests.front().frame < Time::FrameCount()) {
        const Request request = std::move(_requests.front());
        _requests.pop_front();
        if (!request.requester) continue;
        Guarded([&] { request.answer(Mesh() ? _mesh->FindPath(request.from, request.to) : NavPath()); });
    }
}

} // namespace mt
