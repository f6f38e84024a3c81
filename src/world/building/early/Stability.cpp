/*
 * Works out how firmly pieces stand, takes them out of the structure and swaps them for their next
 * level. A piece looks for its best support, derives its own value from it and becomes its child,
 * so the scene tree records what rests on what. Destroying goes through Stability::Remove, which
 * recalculates what the piece carried; whatever ends up too weak is destroyed in turn.
 */
#include "world/building/early/Stability.h"

#include "engine/scene/Scene.h"

namespace mt {

void Stability::Declare(Fields& fields) {
    _unit.Declare(fields);
    fields.Optional(MT_FIELD(_path));
    fields.Optional(MT_FIELD(_buildID));
    fields.Optional(MT_FIELD(_isImmortal));
    fields.Optional(MT_FIELD(_isPrebuild));
}

void Stability::CalculateStability(bool destroyIfLowStability) {
    Node& piece = Owner();
    if (_isImmortal) {
        _parentTrans = piece.Parent();
        return;
    }
    // What the piece carries cannot hold it up, and could not be its parent.
    const auto [support, best] = _unit.FindSupport(piece, [&](const Node& node) -> std::optional<float> {
        const auto other = node.Get<Stability>();
        if (!other || other->_isPrebuild || node.IsInside(piece)) return {};
        return other->GetStability();
    });
    _parentTrans = support;
    // The gain scales the support's value: a support at 80 and a gain of 0.5 leave this piece at
    // 40.
    SetStability(best * _unit.GetStabilityGain());
    if (!_isPrebuild && piece.Parent() != support) piece.SetParent(support, Keep::WorldPose);
    if (destroyIfLowStability) DestroyIfLowStability();
}

void Stability::DestroyIfLowStability() {
    if (GetStability() >= GetMinStability()) return;
    if (const auto destroying = Owner().Get<Destroying>())
        destroying->Destroy();
    else
        Owner().Destroy();
}

void Stability::Remove() {
    // Collected before anything moves, since recalculating hangs these pieces under other parents.
    const auto carried = Owner().GetAllInChildren<Stability>();
    SetStability(0);
    Owner().SetParent({}, Keep::WorldPose);
    // Each pass lets the firmness that one piece found reach those that rest on it.
    for (size_t pass = 0; pass < carried.size(); ++pass)
        for (const auto& piece : carried)
            if (piece && piece != this) piece->CalculateStability(false);
    // Judged only after the last pass, because a value can be low while the support beneath it
    // still waits for its own recalculation. One fall can end others in the list, hence the null
    // test.
    for (const auto& piece : carried)
        if (piece && piece != this) piece->DestroyIfLowStability();
}

void Destroying::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_destroyPref));
    fields.Optional(MT_FIELD(_destroyObjLifeTime));
}

void Destroying::Expose(Operations& operations) { operations.Add("Destroy", &Destroying::Destroy); }

void Destroying::Destroy() {
    if (std::exchange(_isDestroying, true)) return;
    // Must precede the node's end: Remove hands the carried pieces to other parents, and they
    // would otherwise go with this one.
    if (const auto stability = Owner().Get<Stability>()) stability->Remove();
    Instantiate(_destroyPref, Owner().GetPose()).DestroyAfter(_destroyObjLifeTime);
    Owner().Destroy();
}

void Upgrading::Expose(Operations& operations) { operations.Add("UpgradeBuild", &Upgrading::UpgradeBuild); }

void Upgrading::UpgradeBuild() {
    if (!_nextLevelObjectTemp) Start(Upgrade());
}

Routine Upgrading::Upgrade() {
    Node& piece = Owner();
    _nextLevelObjectTemp = Instantiate(_nextLevelObject, piece.GetPose());
    co_await NextFrame();
    // The next level can disappear during a wait, so the reference is tested after each one.
    if (!_nextLevelObjectTemp) co_return;
    Node& next = *_nextLevelObjectTemp;
    next.SetParent(piece.Parent());
    next.SetLocalPosition(piece.LocalPosition());
    next.SetLocalRotation(piece.LocalRotation());
    co_await NextFrame();
    if (!_nextLevelObjectTemp) co_return;
    const auto stability = piece.Get<Stability>();
    if (const auto nextStability = next.Get<Stability>(); stability && nextStability)
        nextStability->SetStability(stability->GetStability());
    for (const Ref<Node>& child : piece.Children())
        if (child->Get<Stability>()) child->SetParent(next, Keep::WorldPose);
    // Cleared first, or OnDestroy would take the finished successor along with the old piece.
    _nextLevelObjectTemp = {};
    piece.Destroy();
}

void Upgrading::OnDestroy() {
    // Taken away halfway, the piece takes the next level that was not yet its successor with it.
    if (_nextLevelObjectTemp) _nextLevelObjectTemp->Destroy();
}

} // namespace mt
