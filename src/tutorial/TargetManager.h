#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Scene.h"

namespace mt {

/// Names the places that the tutorial talks about, and hangs markers over things.
class TargetManager {
public:
    void Declare(Fields& fields);

    /// Null for an unknown name, or when the node is gone.
    Ref<Node> GetTargetObj(const std::string& name) const;
    void AddUnit(const std::string& unitName, Node& object) { _targetUnits[unitName] = object; }

    /// With a parent it goes when that goes, and a ring is laid on the ground below.
    void CreateTarget(Vec3 pos, const Ref<Node>& parent = {});
    void DeleteAllTargets();

private:
    OrderedMap<std::string, Ref<Node>> _targetUnits;
    TemplatePath _tutTargetPref, _tutEffectPrefs;
    std::vector<Ref<Node>> _tutTargetObjects;
};

/// Makes a marker bob and turn.
class TargetMoverRotator : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnFrame() override;

    float _height = 0.2f;
    float _speed = 5;
    float _heightSpeed = 5;
};

} // namespace mt
