#pragma once

#include "engine/base/Global.h"
#include "engine/model/ModelData.h"
#include "rules/design/GameItem.h"
#include "rules/world/BuildModule.h"
#include "world/building/IRemovable.h"
#include "world/building/PreBuildingUnit.h"
#include "world/building/StabilityUnit.h"

namespace mt {

class MeshRenderer;
class Model;

/// Keeps a part facing one way in the world however its piece is turned, so that floorboards run alike.
class PermanentRotation : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_permanentAngle)); }
    void SetAngle() { Owner().SetAngles(_permanentAngle); }

private:
    Vec3 _permanentAngle;
};

/// A floor, a wall or a stair. At level 0 it is a preview that follows the player's gaze; 1 is the first built level.
class BuildUnit : public AbstractStability, public IRemovable {
public:
    /// At every building and upgrade.
    static inline Global<Signal<>> OnTutorBuild;

    /// A preview. None when there is no such template.
    static Ref<BuildUnit> Create(BuildPathBad path);
    /// The template that `Create` sets out, for a piece that has one.
    static std::string TemplateOf(BuildPathBad path) { return fmt::format("Builds/{}", NameOf(path)); }

    void Declare(Fields& fields) override;

    BuildPathBad GetEnumPath() const { return _pathEnum; }
    int GetLevel() const { return _actualLevel; }
    /// The look of each level: the preview first.
    const std::vector<ModelPath>& Levels() const { return _levels; }
    /// The design record of one of this piece's levels; null when it has no such level.
    const BuildItem* FindItem(int level) const;
    /// False for a preview, and while a level is appearing.
    bool IsCompleteBuilding() const { return _actualLevel > 0 && !_init; }
    /// That of the present level. The pieces that rest on this one are below its node too, but not below this.
    MeshRenderer& Look() const;

    float GetStability() const override { return _stability.GetStability(); }
    StabilityUnit& GetStabilityUnit() { return _stability; }
    void CalculateStability() override { _stability.CalculateStability(Owner()); }

    /// Raises it by a level, unless it is at the highest.
    void Build();
    /// Puts a saved piece at its level, or at the nearest built one that it has, without any show.
    void InitVoid(int level);
    /// Takes with it whatever has nothing else to rest on.
    void Remove() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void SetLevel(int level);
    /// Builds the look of the level on the one renderer that all levels share.
    void ShowLook(int level);
    void SetPermanentAngles();
    Routine Preview();
    Routine Appear();

    BuildPathBad _pathEnum{};
    BuildType _buildType = BuildType::None;
    PreBuildingUnit _preBuilding;
    StabilityUnit _stability;
    /// Shows one level at a time: a piece keeps only the model of the level that it is at.
    Ref<Model> _look;
    /// The model of each level.
    std::vector<ModelPath> _levels;
    /// That of the preview, which casts no shadow. The built levels take their models' own.
    MaterialPtr _previewMaterial;

    int _actualLevel = 0;
    std::vector<Ref<Collider>> _colls;
    std::vector<Ref<PermanentRotation>> _rotations;
    Ref<Task> _init;
};

/// The tint of a band of stability, both ends included.
struct PreBuildColorUnit {
    Color _color;
    float _minStability = 0;
    float _maxStability = 100;

    void Declare(Fields& fields);
    bool Covers(float stability) const { return _minStability <= stability && stability <= _maxStability; }
};

/// That of the last band that covers the stability, if any does.
std::optional<Color> ColorFor(std::span<const PreBuildColorUnit> bands, float stability);

/// Tints a preview by how firmly it would stand.
class PreBuildColor : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnLateFrame() override;

    /// While it has no support.
    Color _looseColor;
    std::vector<PreBuildColorUnit> _colorUnits;
};

} // namespace mt
