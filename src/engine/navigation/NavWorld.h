#pragma once

#include <deque>
#include <memory>

#include "engine/navigation/NavCrowd.h"
#include "engine/scene/Node.h"

namespace mt {

class NavAgent;
class NavCutout;
class NavSurface;

/// Ties the scene's surface, cut-outs, agents and path requests to a mesh and a crowd, and runs them once a frame.
class NavWorld : public Tracked {
public:
    struct Request {
        Ref<const Tracked> requester;
        Vec3 from, to;
        std::function<void(const NavPath&)> answer;
        int64_t frame;
    };

    static NavWorld& Get();
    NavWorld();

    void Use(NavSurface& surface);
    void Drop(const NavSurface& surface);
    /// Baked if that is due, and with the cut-outs as they stand. Null without a surface.
    NavMesh* Mesh();

    void Refresh(NavCutout& cutout);
    void Remove(NavCutout& cutout);
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Add(Request request);

private:
    void Bake(const NavSurface& surface);
    void MoveAgents();
    void AnswerRequests();

    Ref<NavSurface> _surface;
    bool _bakeIsDue = false;
    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd;
    std::vector<Ref<NavCutout>> _changedCutouts;
    std::vector<Ref<NavAgent>> _agents;
    std::deque<Request> _requests;
};

} // namespace mt
