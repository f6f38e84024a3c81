#pragma once

#include <deque>
#include <memory>

#include "engine/base/Worker.h"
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

    /// A mesh that is due is baked on a thread of its own, at the lowest priority, once something first looks for it:
    /// frames go on meanwhile, with agents and path requests held, and whatever asks a question waits for it. Otherwise
    /// it is baked in the call that first needs it, which keeps a run that steps frames by hand the same each time.
    static void BakeAside(bool aside);

    void Use(NavSurface& surface);
    void Drop(const NavSurface& surface);
    /// Baked if that is due, waiting for a bake under way, and with the cut-outs as they stand. Null without a surface.
    NavMesh* Mesh();
    /// As `Mesh`, but null rather than a wait while the mesh is baked aside, which this starts if it is due.
    NavMesh* MeshIfReady();
    bool IsBaking() const { return _baking != nullptr; }

    void Refresh(NavCutout& cutout);
    void Remove(NavCutout& cutout);
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Add(Request request);

private:
    void Bake(const NavSurface& surface);
    void Baked(std::unique_ptr<NavMesh> mesh);
    void MoveAgents();
    void AnswerRequests();

    Ref<NavSurface> _surface;
    bool _bakeIsDue = false;
    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<Worker<std::unique_ptr<NavMesh>>> _baking;
    std::unique_ptr<NavCrowd> _crowd;
    std::vector<Ref<NavCutout>> _changedCutouts;
    std::vector<Ref<NavAgent>> _agents;
    std::deque<Request> _requests;
};

} // namespace mt
