#pragma once

#include <memory>

#include "engine/physics/PlacedShape.h"
#include "engine/scene/Node.h"

namespace mt {

class Mesh;

/// A shape that queries find and characters bump into, on its node's layer. It follows the node's world pose and scale.
class Collider : public Component {
public:
    void Declare(Fields& fields) override { fields.Optional("trigger", _trigger); }

    /// A trigger stops nobody: characters that enter it are reported through the contact hooks.
    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger) { _trigger = trigger; }

    /// Also known while the collider is off.
    const PlacedShape& Shape();
    Bounds GetBounds() { return Shape().GetBounds(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// To be called when what `Place` would give has changed.
    void Reshape();

private:
    friend class CollisionWorld;

    virtual PlacedShape Place() const = 0;
    void OnMoved() override { Reshape(); }
    void OnLayerChanged() override;

    bool _trigger = false;
    std::optional<PlacedShape> _shape;
    /// The collision world's own.
    void* _leaf = nullptr;
    int _filedLayer = 0;
    bool _queued = false;
};

class BoxCollider : public Collider {
public:
    void Declare(Fields& fields) override;

    Vec3 Center() const { return _center; }
    Vec3 Size() const { return _size; }
    void SetCenter(Vec3 center);
    void SetSize(Vec3 size);
    Box WorldBox() const;

private:
    PlacedShape Place() const override { return {WorldBox()}; }

    Vec3 _center;
    Vec3 _size{1};
};

/// Stays round under an uneven scale, by taking the largest.
class SphereCollider : public Collider {
public:
    void Declare(Fields& fields) override;

    void SetCenter(Vec3 center);
    void SetRadius(float radius);

private:
    PlacedShape Place() const override;

    Vec3 _center;
    float _radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    enum class Direction { X, Y, Z };

    void Declare(Fields& fields) override;

    Vec3 Center() const { return _center; }
    float Radius() const { return _radius; }
    /// From tip to tip.
    float Height() const { return _height; }
    void SetCenter(Vec3 center);
    void SetRadius(float radius);

protected:
    /// With the node's position and scale, but this rotation for its axis.
    Capsule WorldCapsule(Quat rotation) const;

private:
    PlacedShape Place() const override { return {WorldCapsule(Owner().Rotation())}; }

    Vec3 _center;
    float _radius = 0.5f;
    float _height = 2;
    Direction _direction = Direction::Y;
};

/// The fronts of a mesh's triangles. It is hollow: whatever is wholly inside touches nothing, and can leave.
class MeshCollider : public Collider {
public:
    void Declare(Fields& fields) override;

    /// Takes the triangles as they are now.
    void SetMesh(const Mesh& mesh);
    /// Takes a tree that was made already, perhaps on another thread.
    void SetMesh(std::shared_ptr<const CollisionMesh> tree);

private:
    /// A field only so that a clone takes it over.
    struct Triangles {
        std::shared_ptr<const CollisionMesh> tree;

        friend void Read(const Json& json, Triangles&) { json.Fail("only code can set this"); }
    };

    PlacedShape Place() const override;

    Triangles _mesh;
};

} // namespace mt
