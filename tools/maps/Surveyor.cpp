/*
 * Works out where the objects of an island stand. The constructor fills _taken with circles that
 * are out of bounds, and LayOut then adds the scene's markers, the exact places and the strewn
 * objects in that order. All of them pass through Add, which demands a path from the spawn point
 * and a fresh number and then claims room in _taken, so what comes earlier limits what is strewn
 * later. Asking for a path steps frames, so the scene has to be quietened first.
 */
#include "Surveyor.h"

#include <map>

#include "engine/model/SmoothNoise.h"
#include "engine/navigation/NavSurface.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "rules/design/Definitions.h"
#include "rules/design/WorldRecords.h"
#include "world/island/InSphereGenerator.h"

namespace mt {
namespace {

/// Between any two objects: enough to walk through, and for a swing to find only one.
constexpr float Elbowroom = 3.5f;
// In degrees from level ground.
constexpr float SteepestSlope = 20;
/// Scenery taller than this would hide a pick-up.
constexpr float HidingHeight = 0.8f;
// Shared by all the objects of a rule, not granted to each.
constexpr int TriesPerRule = 200'000;

Vec2 OnMap(Vec3 point) { return {point.x, point.z}; }

// A circle holds its centre in x and y and its radius in z. A point exactly on the rim is outside.
bool InAny(std::span<const IslandPlan::Circle> circles, Vec3 point) {
    return std::ranges::any_of(circles,
                               [&](Vec3 circle) { return glm::distance(Vec2(circle), OnMap(point)) < circle.z; });
}

Vec3 PlaceOf(std::string_view tag) {
    const Ref<Node> node = Scene::FindTagged(tag);
    if (!node) throw Error("the scene has nothing tagged {}", tag);
    return node->Position();
}

} // namespace

// _taken starts as a copy of the keepOut list of _plan, so _plan must stay declared before it in
// the class.
Surveyor::Surveyor(IslandPlan plan)
    : _plan(std::move(plan)), _terrain(Scene::Find<Terrain>()), _spawn(PlaceOf("PlayerSpawn")), _taken(_plan.keepOut) {
    if (!_terrain) throw Error("the scene has no terrain");
    _taken.emplace_back(OnMap(_spawn), Elbowroom);
    _taken.emplace_back(OnMap(PlaceOf("RaftSpawn")), 2 * Elbowroom);
    // Low meshes, those that shape the shore and renderers without a mesh block nothing. The
    // height is that of the mesh itself, before its node scales it.
    for (const Ref<MeshRenderer>& scenery : Scene::FindAll<MeshRenderer>()) {
        if (!scenery->GetMesh() || scenery->ShapesShore() || scenery->GetMesh()->GetBounds().max.y < HidingHeight)
            continue;
        // One renderer may draw many copies. The fourth column of each matrix is the place where
        // that copy stands.
        for (const Mat4& copy : scenery->WorldMatrices()) _taken.emplace_back(OnMap(Vec3(copy[3])), 2.2f);
    }

    // Paths are answered in frames, which must pass without any of the game starting up.
    for (const Ref<Component>& component : Scene::FindAll<Component>())
        if (!dynamic_cast<Collider*>(component.Get()) && !dynamic_cast<NavSurface*>(component.Get()))
            component->SetEnabled(false);
}

IslandMap Surveyor::LayOut() {
    for (const Ref<InSphereGenerator>& marker : Scene::FindAll<InSphereGenerator>(Inactive::Include))
        Add(marker->GetData());
    // Takes the rule's place from its address, so it must be given an element of _plan.rules,
    // never a copy. The third rule starts at 300; with two exact places it uses 300 and 301 and
    // strews from 302.
    const auto firstId = [&](const IslandPlan::Rule& rule) {
        return static_cast<int>(&rule - _plan.rules.data() + 1) * IslandPlan::IdsPerRule;
    };
    // The exact places of all rules come before any strewing, so that strewn objects keep clear of
    // them. In a place, y is the map's z and z is the yaw.
    for (const IslandPlan::Rule& rule : _plan.rules)
        for (int id = firstId(rule); const Vec3& place : rule.at)
            Place(rule, id++, _terrain->GroundAt({place.x, 0, place.y}).position, place.z);
    for (const IslandPlan::Rule& rule : _plan.rules) Strew(rule, firstId(rule) + static_cast<int>(rule.at.size()));

    IslandMap map{.Hash = IslandMap::ComputeHash(_objects)};
    // Sorted by number on the way, so that the objects go in in rising order.
    for (const auto& entry : std::map(_objects.begin(), _objects.end())) map.Objects.insert(entry);
    return map;
}

// Each rule has its own random sequence, drawn from the plan's seed and its first number. Changing
// the count of one rule therefore leaves the draws of the others alone, though their places may
// still shift where the two compete for room.
void Surveyor::Strew(const IslandPlan::Rule& rule, int firstId) {
    Random random(SubSeed(_plan.seed, firstId));
    const Bounds& bounds = _terrain->Field().GetBounds();
    std::vector<IslandPlan::Circle> kin;
    for (int tries = 0; std::ssize(kin) < rule.count; ++tries) {
        if (tries == TriesPerRule) throw Error("there is room for {} of {} {}", kin.size(), rule.count, rule.id);
        const Vec3 point{random.Range(bounds.min.x, bounds.max.x), 0, random.Range(bounds.min.z, bounds.max.z)};
        // Drawn before the point is judged, so every try uses up the same draws.
        const float yaw = static_cast<float>(random.Range(0, 360));
        const GroundPoint ground = _terrain->GroundAt(_terrain->Owner().ToWorld(point));
        // The path is asked for last, as it costs whole frames. The rule's spacing counts only
        // above Elbowroom: at a spacing of 2, _taken still keeps things 3.5 apart.
        if (InAny(kin, ground.position) || !Suits(rule, ground) || !CanWalkTo(ground.position)) continue;
        Place(rule, firstId + static_cast<int>(kin.size()), ground.position, yaw);
        kin.emplace_back(OnMap(ground.position), rule.spacing);
    }
}

// Ground off the path is turned down when a path lies 1.5 away on any of four sides. Ground on the
// path skips that test, so a rule may still ask for it.
bool Surveyor::Suits(const IslandPlan::Rule& rule, const GroundPoint& ground) const {
    const float height = ground.position.y - _terrain->Owner().Position().y;
    // Beside a path, but not on its edge.
    for (const Vec3& side : {Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward})
        if (ground.cover != GroundCover::Path &&
            _terrain->GroundAt(ground.position + side * 1.5f).cover == GroundCover::Path)
            return false;
    // An empty "within" allows the whole island. The box spans 1 to 2.6 above the ground, so low
    // growth does not block it, nor does an even slope: at 20 degrees the ground rises about 0.93
    // by the box's corners, 2.55 away.
    return std::ranges::count(rule.on, ground.cover) > 0 && height >= rule.height.x && height <= rule.height.y &&
           Angle(ground.normal, Axis::Up) <= SteepestSlope &&
           (rule.within.empty() || InAny(rule.within, ground.position)) && !InAny(_taken, ground.position) &&
           Physics::IsFree(Box{.center = ground.position + Axis::Up * 1.8f, .halfSize = {1.8f, 0.8f, 1.8f}});
}

// The answer arrives through the callback while frames pass. The callback writes to a local, so
// this must not return before it has run.
bool Surveyor::CanWalkTo(Vec3 point) {
    std::optional<NavPath> path;
    Navigation::RequestPath(this, _spawn, point, [&](const NavPath& found) { path = found; });
    while (!path) Frame::Step(0.02f);
    // A path that stops 0.3 or more short of the point counts as none.
    return !path->empty() && glm::distance(path->back(), point) < 0.3f;
}

void Surveyor::Place(const IslandPlan::Rule& rule, int objectId, Vec3 point, float yaw) {
    const IIslandSpawnable& record = Definitions::GetIIslandSpawnable(rule.id);
    const bool isCreature = dynamic_cast<const MobsDef*>(&record) != nullptr;
    // Chests and pick-ups lie on the slope; trees, rocks and creatures stand upright.
    const auto* node = dynamic_cast<const IslandPrefabs*>(&record);
    // A node that takes more than one chop is reckoned a tree or rock.
    const bool isUpright = isCreature || (node && node->ChopCount > 1);
    const Quat tilt = isUpright ? Quat() : FromToRotation(Axis::Up, _terrain->GroundAt(point).normal);
    // The yaw is applied first, about the object's own upright, and the tilt then leans it with
    // the slope. Minutes become milliseconds: 5 gives 300,000, and a rule without renewal gives 0.
    Add({.ObjectID = objectId,
         .SpawnPosition = SharedVector3::FromVector(point),
         .SpawnRotation = SharedVector3::FromVector(EulerAngles(tilt * Euler(0, yaw, 0))),
         .ConfigID = rule.id,
         .DropID = rule.drop.value_or(isCreature ? "drop_" + rule.id : ""),
         .IsActive = true,
         .IsRenewable = rule.renewMinutes.has_value(),
         .TimeToRenew = rule.renewMinutes.value_or(0) * int64_t{60'000}});
}

// Nothing is recorded unless the path is there and the number is new; emplace leaves an earlier
// object as it was. Room is not checked here, so markers and exact places may stand closer than
// Elbowroom.
void Surveyor::Add(const IslandObjectConfig& entry) {
    const Vec3 point = entry.SpawnPosition.ToVector3();
    if (!CanWalkTo(point)) throw Error("no path leads to the {} at {:.1f}, {:.1f}", entry.ConfigID, point.x, point.z);
    if (!_objects.emplace(entry.ObjectID, entry).second) throw Error("two objects are numbered {}", entry.ObjectID);
    _taken.emplace_back(OnMap(point), Elbowroom);
}

} // namespace mt
