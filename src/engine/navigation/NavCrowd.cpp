#include "engine/navigation/NavCrowd.h"

#include <DetourCrowd.h>

namespace mt {
namespace {

constexpr int MaxMembers = 256;
constexpr float TypicalRadius = 1;
/// Full speed is reached, or lost, in this many seconds.
constexpr float SpeedUpTime = 0.1f;
/// A destination that keeps moving gets a new path this often.
constexpr float ReplanPeriod = 0.25f;
constexpr float SamePlace = 0.01f;

Vec3 ToVec3(const float* values) { return {values[0], values[1], values[2]}; }
float GroundDistance(Vec3 a, Vec3 b) { return glm::length(Flat(a - b)); }

bool HasArrived(const dtCrowdAgent& agent, float stoppingDistance) {
    return agent.targetState == DT_CROWDAGENT_TARGET_VALID &&
           GroundDistance(ToVec3(agent.npos), ToVec3(agent.corridor.getTarget())) <= stoppingDistance;
}

} // namespace

NavCrowd::NavCrowd(NavMesh& mesh) : _mesh(mesh), _crowd(std::make_unique<dtCrowd>()) {
    if (!_crowd->init(MaxMembers, TypicalRadius, &mesh.Polygons())) throw std::bad_alloc();
    dtObstacleAvoidanceParams avoidance = *_crowd->getObstacleAvoidanceParams(0);
    // Looking further ahead makes hunters hang back from each other; sampling finer costs more than it shows.
    avoidance.horizTime = 1;
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDepth = 3;
    _crowd->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() = default;

void NavCrowd::Steer(const void* key, const Intent& intent) {
    _mesh.Refresh();
    Member& member = _members[key];
    member.walks = false;
    if (member.slot < 0) {
        const dtCrowdAgentParams none{};
        member.slot = _crowd->addAgent(&intent.position.x, &none);
        if (member.slot < 0) throw Error("more than {} agents are on at once", MaxMembers);
        _crowd->getEditableAgent(member.slot)->state = DT_CROWDAGENT_STATE_INVALID;
    }
    Place(member, intent.position);
    dtCrowdAgent& agent = *_crowd->getEditableAgent(member.slot);
    if (agent.state != DT_CROWDAGENT_STATE_WALKING) return;
    member.start = {agent.npos[0], intent.position.y, agent.npos[2]};
    Aim(member, intent.destination);

    member.walks = member.destination && intent.speed > 0 && !HasArrived(agent, intent.stoppingDistance);
    const float speed = member.walks ? intent.speed : 0;
    agent.params = {
        .radius = intent.radius,
        .height = _mesh.Grid().Settings().agentHeight,
        .maxAcceleration = speed / SpeedUpTime,
        .maxSpeed = speed,
        .collisionQueryRange = intent.avoidsOthers ? 8 * intent.radius : intent.radius / 8,
        .pathOptimizationRange = _mesh.Grid().TileSize(),
    };
    if (member.walks)
        agent.params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                   (intent.avoidsOthers && agent.nneis > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    else
        std::ranges::fill(agent.vel, 0.0f);
}

/// Catches up with moves made by others, and with changes of the ground underfoot.
void NavCrowd::Place(Member& member, Vec3 position) {
    dtCrowdAgent& agent = *_crowd->getEditableAgent(member.slot);
    const bool onGround =
        agent.state == DT_CROWDAGENT_STATE_WALKING && _mesh.Polygons().isValidPolyRef(agent.corridor.getFirstPoly());
    if (onGround && GroundDistance(position, ToVec3(agent.npos)) < SamePlace) return;
    const auto spot = _mesh.Nearest(position);
    agent.state = spot ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    if (!spot) return;

    // The crowd lends its query out as constant only, though corridors take it as changeable.
    auto* query = const_cast<dtNavMeshQuery*>(_crowd->getNavMeshQuery());
    if (onGround) agent.corridor.movePosition(&spot->point.x, query, _crowd->getFilter(0));
    if (!onGround || GroundDistance(spot->point, ToVec3(agent.corridor.getPos())) >= SamePlace) {
        agent.corridor.reset(spot->polygon, &spot->point.x);
        agent.boundary.reset();
        member.destination.reset();
    }
    std::copy_n(agent.corridor.getPos(), 3, agent.npos);
}

void NavCrowd::Aim(Member& member, const std::optional<Vec3>& destination) {
    const dtCrowdAgent& agent = *_crowd->getAgent(member.slot);
    if (!destination) {
        _crowd->resetMoveTarget(member.slot);
        member.destination.reset();
        return;
    }
    if (member.destination && _mesh.Polygons().isValidPolyRef(agent.targetRef)) {
        const bool searching =
            agent.targetState != DT_CROWDAGENT_TARGET_VALID && agent.targetState != DT_CROWDAGENT_TARGET_FAILED;
        const bool moved = glm::distance(*destination, *member.destination) >= SamePlace;
        if (!moved || searching || member.sincePlanned < ReplanPeriod) return;
    }
    if (const auto goal = _mesh.Nearest(*destination)) {
        _crowd->requestMoveTarget(member.slot, goal->polygon, &goal->point.x);
        member.destination = destination;
        member.sincePlanned = 0;
    }
}

void NavCrowd::Advance(float seconds) {
    if (_members.empty()) return;
    _crowd->update(seconds, nullptr);
    for (auto& [key, member] : _members) {
        member.sincePlanned += seconds;
        if (member.walks) CompleteStep(member, seconds);
    }
}

/// A step exactly along the seam of two tiles can end in neither, and the crowd then leaves the walker at a corner.
void NavCrowd::CompleteStep(Member& member, float seconds) {
    const dtCrowdAgent& agent = *_crowd->getAgent(member.slot);
    // Being held up by another walker is as it should be. The nearest comes first, with its distance squared.
    if (agent.nneis > 0 && std::sqrt(agent.neis[0].dist) < 3 * agent.params.radius) return;
    const Vec3 step = ClampLength(Flat(ToVec3(agent.vel)) * seconds, _mesh.Grid().Settings().cellSize);
    if (glm::dot(ToVec3(agent.npos) - member.start, step) < SquaredLength(step) / 10)
        Place(member, member.start + step);
}

std::optional<NavCrowd::Outcome> NavCrowd::OutcomeOf(const void* key) const {
    const auto member = _members.find(key);
    if (member == _members.end() || !member->second.walks) return std::nullopt;
    const dtCrowdAgent& agent = *_crowd->getAgent(member->second.slot);
    return Outcome{ToVec3(agent.npos), ToVec3(agent.nvel)};
}

void NavCrowd::Remove(const void* key) {
    if (const auto member = _members.extract(key)) _crowd->removeAgent(member.mapped().slot);
}

} // namespace mt
