#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

struct btDbvt;

namespace mt {

/// The live colliders, sorted by where they are. Game code asks through "engine/physics/Physics.h".
class CollisionWorld {
public:
    static CollisionWorld& Get();

    CollisionWorld();
    ~CollisionWorld();

    /// Notes that a collider is new or has changed; it is filed when next anyone asks, so unasked moves cost nothing.
    void Refresh(Collider& collider);
    void Remove(Collider& collider);

    // Both give the colliders on the layers whose bounds are met, in a list that lasts until the next question. Those
    // on other layers cost nothing.

    const std::vector<Collider*>& Near(const Bounds& area, LayerMask layers = {});
    const std::vector<Collider*>& Along(const Ray& ray, float length, LayerMask layers = {});

private:
    void FileChanges();
    btDbvt& TreeOf(int layer) { return *_trees[layer]; }

    /// One for each layer.
    std::array<std::unique_ptr<btDbvt>, 32> _trees;
    std::vector<Ref<Collider>> _changed;
    std::vector<Collider*> _found;
};

} // namespace mt
