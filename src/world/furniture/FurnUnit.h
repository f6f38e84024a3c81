#pragma once

#include "engine/base/Global.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "rules/design/GameItem.h"
#include "rules/world/FurnitureModule.h"
#include "world/building/IRemovable.h"

namespace mt {

class MeshRenderer;

enum class FurnAnchorType : uint8_t { SmallFound, BigFound, SmallWall, BigWall, GardenAnchor, CampfireAnchor, Mount };

/// A place where furniture can stand. It is a child of its piece.
class FurnAnchor : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_type)); }

    FurnAnchorType GetType() const { return _type; }
    /// That of the piece as it is now; 0 on bare ground.
    int GetLevel() const;

private:
    FurnAnchorType _type{};
};

/// A chest, a workshop or an ornament. While enabled it is a preview that follows the player's gaze.
class FurnUnit : public Component, public IRemovable {
public:
    /// At every placement.
    static inline Global<Signal<>> OnTutorBuild;

    /// Not yet bound to the rules. None when there is no such template.
    static Ref<FurnUnit> Create(FurnIDEnum id, const Pose& pose = {});
    /// The template that `Create` sets out, for a kind that has one.
    static std::string TemplateOf(FurnIDEnum id) { return fmt::format("Furnitures/{}", NameOf(id)); }

    void Declare(Fields& fields) override;

    FurnIDEnum GetIDEnum() const { return _idEnum; }
    const FurnituresItems& Item() const;
    /// Of its storage or its workshop; 0 for an ornament.
    int FurnitureId() const { return _furnitureId; }
    /// Whether the preview may be placed where it is.
    bool GetCorrect() const { return _correct; }

    /// Makes the preview real, with a new storage or workshop.
    void Build();
    void SetupFromSave(int furnitureId);
    /// Tells the player why not.
    bool CanRemove() const;
    /// Back into the inventory, if it can be.
    void Remove() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void SetPlaced(bool placed);
    bool CorrectAnchor(const Hit& hit) const;

    FurnIDEnum _idEnum{};
    FurnAnchorType _type{};
    float _deltaAngle = 90;
    float _buildDistance = 5;
    /// What the ray for anchors stops at, what a loose preview lies on, and what the furniture may not overlap.
    LayerMask _layerMask, _placingLayer, _checkVolumeLayers;
    Ref<BoxCollider> _boxCollider;
    Ref<MeshRenderer> _look;
    MaterialPtr _green, _red;
    /// From the anchor or the ground.
    Vec3 _offsetPos;

    MaterialPtr _normal;
    float _rotationOffset = 0;
    bool _correct = false;
    int _furnitureId = 0;
};

/// Hangs furniture below the piece that it stands on, which then cannot be removed.
class FurnPlacer : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnStart() override;
    /// Two frames on, when the structure of a loaded base stands too.
    Routine Hang();

    LayerMask _layerMask;
    float _rayDistance = 0.5f;
    Vec3 _rayOriginPoint;
};

} // namespace mt
