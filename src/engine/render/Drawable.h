#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace mt {

class DrawQueue;
using MeshPtr = std::shared_ptr<const Mesh>;

/// A square of side 1 about the origin, facing -Z, with a whole texture upright on it.
const MeshPtr& UnitQuad();

/// A component that cameras see, while it is enabled.
class Drawable : public Component {
public:
    void Declare(Fields& fields) override;

    /// The material as it is, perhaps in use elsewhere too.
    const MaterialPtr& SharedMaterial() const { return _material; }
    void SetMaterial(MaterialPtr material);
    /// This component's own copy, made on first use: change it freely.
    const MaterialPtr& OwnMaterial();
    bool HasOwnMaterial() const { return _ownsMaterial; }

    /// Adds whatever of it may show in the queue's view.
    virtual void Submit(DrawQueue& queue) = 0;
    /// Asks for the memory of its own that `Submit` will read, so that it is at hand by then.
    virtual void Prefetch() const {}
    /// Holds all that it may submit, in the world; none when that is not known.
    virtual std::optional<Sphere> Extent() const { return std::nullopt; }

protected:
    explicit Drawable(std::string_view material);
    virtual void OnMaterialChanged() {}
    /// To be called whenever `Extent` may have changed other than by a move.
    void ExtentChanged();

private:
    friend class DrawableGrid;

    void OnMoved() override { ExtentChanged(); }

    MaterialPtr _material;
    bool _ownsMaterial = false;

    // The grid's bookkeeping.
    uint64_t _seniority = 0;
    int _square = 0;
    size_t _slot = 0;
    bool _queued = false;
};

/// Whatever is drawn from this node down appears in front of the world and casts no shadow: arms and a held tool, which
/// would otherwise sink into walls.
class Foreground : public Component {
public:
    Foreground();
};

} // namespace mt
