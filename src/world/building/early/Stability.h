#pragma once

#include "engine/scene/Template.h"
#include "world/building/StabilityUnit.h"

namespace mt {

/// How firmly an earlier piece stands, which is one object for each level. It rests only on its own kind, and stands
/// below its support; what is left without enough support falls through its `Destroying`.
class Stability : public AbstractStability {
public:
    void Declare(Fields& fields) override;

    float GetStability() const override { return _isImmortal ? 100 : _unit.GetStability(); }
    void SetStability(float value) { _unit.SetStability(value); }
    float GetMinStability() const { return _unit.GetMinStability(); }
    bool GetIsPreBuild() const { return _isPrebuild; }
    /// The support that the last calculation found.
    const Ref<Node>& GetParent() const { return _parentTrans; }
    const std::string& GetPath() const { return _path; }
    int GetBuildID() const { return _buildID; }
    void SetBuildID(int id) { _buildID = id; }

    void CalculateStability() override { CalculateStability(false); }
    /// A preview measures where it stands, but stays where it is in the scene.
    void CalculateStability(bool destroyIfLowStability);
    void DestroyIfLowStability();
    /// Takes the piece out of the structure and lets what it carried find other supports, or fall. The piece itself
    /// stays, for its `Destroying` to end.
    void Remove();

private:
    StabilityUnit _unit;
    std::string _path;
    int _buildID = 0;
    /// The ground: it always stands.
    bool _isImmortal = false;
    bool _isPrebuild = false;

    Ref<Node> _parentTrans;
};

/// Ends a piece with a show, and lets what it carried fall after it.
class Destroying : public Component {
public:
    void Declare(Fields& fields) override;
    void Expose(Operations& operations) override;

    /// Only the first call counts.
    void Destroy();

private:
    TemplatePath _destroyPref;
    float _destroyObjLifeTime = 5;
    bool _isDestroying = false;
};

/// Swaps a piece for its next level, which takes over its stability and what rests on it.
class Upgrading : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_nextLevelObject)); }
    void Expose(Operations& operations) override;

    /// Nothing while an upgrade is on its way.
    void UpgradeBuild();

private:
    void OnDestroy() override;
    Routine Upgrade();

    TemplatePath _nextLevelObject;
    /// The next level, until it has taken over.
    Ref<Node> _nextLevelObjectTemp;
};

/// Marks the object of the earlier upgrade tab. Kept for content to carry; nothing in the game places it.
class UpgradingManager : public Component {};

} // namespace mt
