/*
 * Converts between an entry of an island's map and a marker node in the scene. Writing an entry
 * spreads it over the node's pose and active state, the marker's index and a config component on
 * the same node; reading gathers it from those places again. The marker also draws itself in a
 * colour derived from the record's id.
 */
#include "world/island/InSphereGenerator.h"

#include "core/HashHelper.h"

namespace mt {
namespace {

constexpr float ReachRadius = 3;
constexpr float PointRadius = 0.3f;

} // namespace

void IslandObjectsConfig::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(Objects));
    fields.Optional(MT_FIELD(IsRenewable));
    fields.Optional(MT_FIELD(TimeToRenew));
}

void InSphereGenerator::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(IndexOfSphere));
    fields.Optional(MT_FIELD(_gizmoColor));
}

void InSphereGenerator::SetData(const IslandObjectConfig& objectData) {
    IndexOfSphere = objectData.ObjectID;
    Owner().SetPose({objectData.SpawnPosition.ToVector3(), Euler(objectData.SpawnRotation.ToVector3())});
    // Reuses a config already on the node, so setting data again replaces the old entry instead of
    // adding a second component.
    auto& config = Owner().GetOrAdd<IslandObjectsConfig>();
    config.Objects = {{objectData.ConfigID, objectData.DropID}};
    config.IsRenewable = objectData.IsRenewable;
    config.TimeToRenew = objectData.TimeToRenew;
    // The colour is stored, not derived when drawing, so editing the config's objects by hand
    // leaves it as it was.
    _gizmoColor = GizmoColorFromID(objectData.ConfigID);
    Owner().SetActive(objectData.IsActive);
}

IslandObjectConfig InSphereGenerator::GetData() const {
    const auto& config = Owner().Require<IslandObjectsConfig>();
    // Taking the front of an empty map would be undefined, so a marker without an object is an
    // error.
    if (config.Objects.empty()) throw Error("the marker {} names no object", Owner().Path());
    return {.ObjectID = IndexOfSphere,
            .SpawnPosition = SharedVector3::FromVector(Owner().Position()),
            .SpawnRotation = SharedVector3::FromVector(Owner().Angles()),
            .ConfigID = config.Objects.front().first,
            .DropID = config.Objects.front().second,
            .IsActive = Owner().IsActive(),
            .IsRenewable = config.IsRenewable,
            .TimeToRenew = config.TimeToRenew};
}

void InSphereGenerator::DrawGizmos(Gizmos& gizmos) {
    gizmos.WireSphere(Owner().Position(), ReachRadius, _gizmoColor);
    gizmos.Sphere(Owner().Position(), PointRadius, _gizmoColor);
}

Color InSphereGenerator::GizmoColorFromID(std::string_view id) {
    // Uses the low 24 bits, one byte for each channel: a hash ending in 3366FF gives 0.2, 0.4 and
    // 1.
    const auto channel = [hash = HashHelper::ComputeHash(id)](int shift) { return (hash >> shift & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), 1};
}

} // namespace mt
