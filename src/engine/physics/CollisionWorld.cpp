#include "engine/physics/CollisionWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/base/Global.h"
#include "engine/physics/BulletMath.h"

namespace mt {
namespace {

/// Slack around the bounds of what moves, so that it need not be filed anew in every frame.
constexpr float Slack = 0.25f;

Global<CollisionWorld> TheWorld;

btDbvtVolume VolumeOf(const Bounds& bounds) { return btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max)); }

struct Finder final : btDbvt::ICollide {
    explicit Finder(std::vector<Collider*>& found) : found(found) { found.clear(); }

    void Process(const btDbvtNode* leaf) override {
        // While a tree is being switched off, some of its colliders have yet to hear of it.
        if (auto* collider = static_cast<Collider*>(leaf->data); collider->Owner().IsActive())
            found.push_back(collider);
    }

    std::vector<Collider*>& found;
};

} // namespace

CollisionWorld& CollisionWorld::Get() { return *TheWorld; }

CollisionWorld::CollisionWorld() {
    for (auto& tree : _trees) tree = std::make_unique<btDbvt>();
}
CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::Refresh(Collider& collider) {
    if (std::exchange(collider._queued, true)) return;
    // In a scene where nobody asks, the dead would pile up.
    if (_changed.size() == _changed.capacity()) std::erase_if(_changed, std::logical_not());
    _changed.emplace_back(collider);
}

void CollisionWorld::Remove(Collider& collider) {
    if (collider._leaf)
        TreeOf(collider._filedLayer).remove(static_cast<btDbvtNode*>(std::exchange(collider._leaf, nullptr)));
}

const std::vector<Collider*>& CollisionWorld::Near(const Bounds& area, LayerMask layers) {
    FileChanges();
    Finder finder(_found);
    const btDbvtVolume volume = VolumeOf(area);
    for (int layer = 0; layer < int(_trees.size()); ++layer)
        if (layers.Has({layer}) && _trees[layer]->m_root)
            _trees[layer]->collideTV(_trees[layer]->m_root, volume, finder);
    return _found;
}

const std::vector<Collider*>& CollisionWorld::Along(const Ray& ray, float length, LayerMask layers) {
    FileChanges();
    Finder finder(_found);
    for (int layer = 0; layer < int(_trees.size()); ++layer)
        if (layers.Has({layer}) && _trees[layer]->m_root)
            btDbvt::rayTest(_trees[layer]->m_root, ToBullet(ray.origin), ToBullet(ray.At(length)), finder);
    return _found;
}

void CollisionWorld::FileChanges() {
    for (const Ref<Collider>& collider : _changed) {
        if (!collider) continue;
        collider->_queued = false;
        if (!collider->IsLive() || collider->GetBounds().IsEmpty()) {
            Remove(*collider);
            continue;
        }
        // A ray that runs along a face of the bounds must still find them.
        btDbvtVolume volume = VolumeOf(collider->GetBounds().Grown(Vec3(0.01f)));
        if (collider->_filedLayer != collider->Owner().GetLayer().index) Remove(*collider);
        collider->_filedLayer = collider->Owner().GetLayer().index;
        if (collider->_leaf)
            TreeOf(collider->_filedLayer).update(static_cast<btDbvtNode*>(collider->_leaf), volume, Slack);
        else
            collider->_leaf = TreeOf(collider->_filedLayer).insert(volume, collider.Get());
    }
    _changed.clear();
}

} // namespace mt
