/*
 * Keeps one mesh and one crowd for the current surface and drives them in the Agents stage. Use
 * discards both and marks a bake as due; Mesh and MeshIfReady carry it out, in the call or on a
 * worker, and Baked installs the result. Changed cut-outs are queued and applied when the mesh is
 * next asked for. Path requests queue for a later frame.
 */
#include "engine/navigation/NavWorld.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavSurface.h"
#include "engine/scene/Scene.h"

namespace mt {
namespace {

Global<NavWorld> TheWorld;
Global<bool> bakesAside;

} // namespace

NavWorld& NavWorld::Get() { return *TheWorld; }

void NavWorld::BakeAside(bool aside) { *bakesAside = aside; }

NavWorld::NavWorld() {
    Frame::On(Stage::Agents).Add(this, &NavWorld::MoveAgents);
    Frame::On(Stage::Agents).Add(this, &NavWorld::AnswerRequests);
}

void NavWorld::Use(NavSurface& surface) {
    _baking.reset();
    // The crowd goes before the mesh that it was built on.
    _crowd.reset();
    _mesh.reset();
    _surface = surface;
    _bakeIsDue = true;
}

void NavWorld::Drop(const NavSurface& surface) {
    // A surface that another has replaced must not take the newer one's mesh with it.
    if (_surface != &surface) return;
    _baking.reset();
    _crowd.reset();
    _mesh.reset();
    _surface = {};
}

NavMesh* NavWorld::Mesh() {
    if (_surface && std::exchange(_bakeIsDue, false)) Bake(*_surface);
    if (_baking) Baked(std::exchange(_baking, nullptr)->Take());
    // Comes after Baked, which lists the cut-outs afresh for a new mesh, so changes let go here
    // for want of a mesh are not lost. The box is read now, so a cut-out that moved several times
    // is placed where it last stood.
    for (const Ref<NavCutout>& cutout : std::exchange(_changedCutouts, {}))
        if (_mesh && cutout && cutout->IsLive()) _mesh->SetCutout(cutout.Get(), cutout->WorldBox());
    return _mesh.get();
}

NavMesh* NavWorld::MeshIfReady() {
    if (_surface && _bakeIsDue && *bakesAside) {
        _bakeIsDue = false;
        // The shapes hold their meshes shared and unchanging, so the bake reads nothing that the scene may change.
        _baking = std::make_unique<Worker<std::unique_ptr<NavMesh>>>(
            [settings = _surface->Settings, shapes = _surface->CollectShapes()](std::stop_token) mutable {
                return std::make_unique<NavMesh>(settings, std::move(shapes));
            });
    }
    if (_baking && _baking->IsRunning()) return nullptr;
    return Mesh();
}

void NavWorld::Bake(const NavSurface& surface) {
    Baked(std::make_unique<NavMesh>(surface.Settings, surface.CollectShapes()));
}

void NavWorld::Baked(std::unique_ptr<NavMesh> mesh) {
    _mesh = std::move(mesh);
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
    if (!MeshIfReady()) return;
    _mesh->Refresh();
    if (Time::Delta() <= 0) return;
    for (const Ref<NavAgent>& agent : _agents) Guarded([&] { agent->Steer(*_crowd); });
    _crowd->Advance(Time::Delta());
    for (const Ref<NavAgent>& agent : _agents) agent->Follow(*_crowd, *_mesh, Time::Delta());
}

void NavWorld::AnswerRequests() {
    // Without a surface nothing is being baked, so the requests go on and get empty paths.
    if (!MeshIfReady() && IsBaking()) return;
    // Requests lie in order of frame, so the first that is too new ends the loop: one made in
    // frame 10 is answered in 11 at the earliest. One that an answer adds carries the current
    // frame and waits as well.
    while (!_requests.empty() && _requests.front().frame < Time::FrameCount()) {
        const Request request = std::move(_requests.front());
        _requests.pop_front();
        if (!request.requester) continue;
        Guarded([&] { request.answer(Mesh() ? _mesh->FindPath(request.from, request.to) : NavPath()); });
    }
}

} // namespace mt
