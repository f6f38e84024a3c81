/*
 * Works out how firmly a piece stands from what its contact rays touch, and hangs it below that
 * support. The value builds on the support's present one, so supports have to be calculated before
 * what rests on them. With the default gain of 0.5, a piece on the foundation's 100 gets 50, the
 * next 25 and the third 12.5, which is below the default minimum of 15.
 */
#include "world/building/StabilityUnit.h"

#include "engine/physics/Physics.h"

namespace mt {

void StabilityUnit::Contact::Declare(Fields& fields) {
    fields.Required(MT_FIELD(at));
    fields.Optional(MT_FIELD(towards));
}

void StabilityUnit::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(_minStability));
    fields.Optional(MT_FIELD(_stabilityGain));
    fields.Optional(MT_FIELD(_rayLength));
    fields.Required(MT_FIELD(_buildingLayers));
    fields.Required(MT_FIELD(_contacts));
}

void StabilityUnit::CalculateStability(Node& piece) {
    const auto [support, best] = FindSupport(piece, [&](const Node& node) -> std::optional<float> {
        const auto stability = node.Get<AbstractStability>();
        // Hanging a piece below something it carries would close a loop in the tree.
        if (!stability || node.IsInside(piece)) return {};
        return stability->GetStability();
    });
    _parentTrans = support;
    _stability = best * _stabilityGain;
    // Without a support the parent is empty and the stability 0.
    if (piece.Parent() != _parentTrans) piece.SetParent(_parentTrans, Keep::WorldPose);
}

StabilityUnit::Support StabilityUnit::FindSupport(const Node& piece,
                                                  const std::function<std::optional<float>(const Node&)>& rate) const {
    Support best;
    std::array<Hit, 8> hits;
    for (const Contact& contact : _contacts) {
        const Ray ray{piece.ToWorld(contact.at), piece.Rotation() * contact.towards};
        for (const Hit& hit : Physics::RaycastAll(ray, _rayLength, hits, _buildingLayers)) {
            const auto stability = rate(*hit.node);
            if (!stability || *stability < best.stability) continue;
            best = {hit.node, *stability};
        }
    }
    return best;
}

} // namespace mt
