#pragma once

#include "engine/navigation/NavSettings.h"
#include "engine/physics/PlacedShape.h"
#include "engine/scene/Node.h"

namespace mt {

/// Makes the scene walkable. Its solid colliders are baked once: in the first frame, or when first asked about. Those
/// that belong to a character, an agent or a cut-out are left out. One surface is on at a time.
class NavSurface : public Component {
public:
    void Declare(Fields& fields) override;

    /// Bakes afresh when next needed: for ground that is made while the scene runs.
    void Invalidate();

    NavSettings Settings;

private:
    friend class NavWorld;

    void OnEnable() override;
    void OnDisable() override;
    std::vector<PlacedShape> CollectShapes() const;

    LayerMask _layers;
};

/// A box that paths and agents keep clear of while it is on: for whatever is built, felled or carried off.
class NavCutout : public Component {
public:
    void Declare(Fields& fields) override;

    void SetBox(Vec3 center, Vec3 size);

private:
    friend class NavWorld;

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    Box WorldBox() const;

    Vec3 _center;
    Vec3 _size{1};
};

} // namespace mt
