#pragma once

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

    // Both give the colliders whose bounds are met, in a list that lasts until the next question.

    const std::vector<Collider*>& Near(const Bounds& area);
    const std::vector<Collider*>& Along(const Ray& ray, float length);

private:
    void FileChanges();

    std::unique_ptr<btDbvt> _tree;
    std::vector<Ref<Collider>> _changed;
    std::vector<Collider*> _found;
};

} // namespace mt
