#include "world/building/StabilityUnit.h"

#include "engine/physics/Physics.h"

namespace mt {

void StabilityUnit::Contact::Declare(Fields& fields) {
    fields.Required("at", at);
    fields.Optional("towards", towards);
}

void StabilityUnit::Declare(Fields& fields) {
    fields.Optional("_minStability", _minStability);
    fields.Optional("_stabilityGain", _stabilityGain);
    fields.Optional("_rayLength", _rayLength);
    fields.Required("_buildingLayers", _buildingLayers);
    fields.Required("_contacts", _contacts);
}

void StabilityUnit::CalculateStability(Node& piece) {
    _parentTrans = {};
    float best = 0;
    std::array<Hit, 8> hits;
    for (const Contact& contact : _contacts) {
        const Ray ray{piece.ToWorld(contact.at), piece.Rotation() * contact.towards};
        for (const Hit& hit : Physics::RaycastAll(ray, _rayLength, hits, _buildingLayers)) {
            const auto support = hit.node->Get<AbstractStability>();
            if (!support || support->GetStability() < best || hit.node->IsInside(piece)) continue;
            best = support->GetStability();
            _parentTrans = hit.node;
        }
    }
    _stability = best * _stabilityGain;
    if (piece.Parent() != _parentTrans) piece.SetParent(_parentTrans, Keep::WorldPose);
}

} // namespace mt
