#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/Rect.h"

namespace mt {

/// Stands near the edge of the screen and points at something of the world map that is out of view. A tap glides there.
class GlobalMapObjectPointer : public Widget {
public:
    /// A new one, on the map's screen.
    static GlobalMapObjectPointer& Get();

    void Declare(Fields& fields) override;
    void SetPointer(Node& target, SpritePtr sprite, Vec3 targetWorldOffset);
    const Ref<Node>& GetTarget() const { return _buttonTarget; }
    void Remove() { Owner().Destroy(); }

private:
    void OnLateFrame() override;
    /// After the marks of the chart that it stands aside for have moved.
    int StepOrder() const override { return 1; }

    /// In canvas units: the left and bottom, and the right and top margins that the pointer keeps from the edges.
    Vec2 _bottomLineOffset{0};
    Vec2 _topLineOffset{0};
    Ref<Image> _targetIcon;
    /// The part that shows.
    Ref<Button> _root;
    Ref<Node> _buttonTarget;
    Vec3 _targetWorldOffset{0};
};

/// Has a pointer while it is enabled.
class GlobalMapPointerReciever : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    SpritePtr _icon;
    Vec3 _targetWorldOffset{0};
    Ref<GlobalMapObjectPointer> _pointer;
};

/// On a button: glides to the raft.
class AimOnPlayerUI : public Component {
    void OnCreate() override;
};

/// Marks the island where the player's corpse lies, with the time for which it still will.
class DeathIndicator : public Widget {
public:
    static inline Global<Ref<GlobalMapObjectPointer>> Pointer;

    void Declare(Fields& fields) override;

private:
    void OnLateFrame() override;

    Ref<Node> _content;
    Ref<Label> _timer;
    SpritePtr _deathIcon;
    /// From the island, in canvas units.
    Vec2 _offset{0};
};

/// On an island: withdraws its own pointer while the corpse's points at it.
class IslandPointerModifier : public Component {
    void OnLateFrame() override;
    /// After the indicator has had its say.
    int StepOrder() const override { return 1; }
};

} // namespace mt
