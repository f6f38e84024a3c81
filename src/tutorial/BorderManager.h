#pragma once

#include "engine/scene/Scene.h"
#include "rules/player/TutorialModule.h"

namespace mt {

/// An unseen wall round some ground.
class BorderWall : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_corners)); }

    /// Whether the point lies on the inner side, seen from above.
    bool Encloses(Vec3 point) const;

private:
    void OnCreate() override;

    /// As x and z.
    std::vector<Vec2> _corners;
};

/// Keeps the player where the tutorial's step takes place, and knows where a resumed game puts him.
class BorderManager : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_borderUnits)); }

    void SetupBorders(TutorialStep step);
    /// Whether the walls that stand now leave the point within the player's reach; anywhere while none stands.
    bool Encloses(Vec3 point) const;
    /// Null for the usual one.
    Ref<Node> GetSpawnPoint(TutorialStep step) const;

private:
    /// Holds from `Step` to `LastStep`.
    struct BorderUnit {
        TutorialStep Step{}, LastStep{};
        Ref<Node> _borderObj, _spawnPoint;

        void Declare(Fields& fields);
        bool Covers(TutorialStep step) const { return Step <= step && step <= LastStep; }
    };

    std::vector<BorderUnit> _borderUnits;
};

} // namespace mt
