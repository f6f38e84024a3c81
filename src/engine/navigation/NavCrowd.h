#pragma once

#include <memory>
#include <unordered_map>

#include "engine/navigation/NavMesh.h"

class dtCrowd;
struct dtCrowdAgent;

namespace mt {

/// Steers walkers over a mesh and round each other: the workings of `NavAgent`.
class NavCrowd {
public:
    struct Intent {
        Vec3 position;
        std::optional<Vec3> destination;
        float speed = 0;
        float radius = 0;
        float stoppingDistance = 0;
        bool avoidsOthers = true;
    };

    struct Outcome {
        Vec3 position;
        Vec3 desiredVelocity;
    };

    explicit NavCrowd(NavMesh& mesh);
    ~NavCrowd();

    /// Tells where a walker is and what it wants, before each `Advance`. The first call makes it a member.
    void Steer(const void* key, const Intent& intent);
    void Advance(float seconds);
    /// Nothing for one that stands still.
    std::optional<Outcome> OutcomeOf(const void* key) const;
    void Remove(const void* key);

private:
    struct Member {
        int slot = -1;
        /// Where this frame's step begins.
        Vec3 start;
        /// What its path was made for.
        std::optional<Vec3> destination;
        float sincePlanned = Infinity;
        bool walks = false;
    };

    void Place(Member& member, Vec3 position);
    void CompleteStep(Member& member, float seconds);
    void Aim(Member& member, const std::optional<Vec3>& destination);

    NavMesh& _mesh;
    std::unique_ptr<dtCrowd> _crowd;
    std::unordered_map<const void*, Member> _members;
};

} // namespace mt
