#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/Rect.h"

namespace mt {

class AreaIsland;

/// A button that follows an island on the screen, and chooses it.
class IslandMarker : public Widget {
public:
    /// Makes one from a template, under all that are there.
    static Node& Create(std::string_view path, AreaIsland& island, Node& target, Vec3 addedOffset);

    void Declare(Fields& fields) override;
    /// The point of the world that it stands at.
    Vec3 Spot() const { return _buttonTarget->Position() + _offset; }

private:
    virtual void Show(const AreaIsland& island) = 0;
    void OnLateFrame() override;
    void OnClick();

    Vec3 _offset{0};
    Ref<Node> _buttonTarget;
    Ref<AreaIsland> _currentIsland;
};

/// Shows the island's name and difficulty.
class OnIslandIcon : public IslandMarker {
public:
    void Declare(Fields& fields) override;

private:
    void Show(const AreaIsland& island) override;

    Ref<Image> _image;
    Ref<Label> _name;
    /// From difficulty 1 up.
    std::vector<SpritePtr> _images;
};

/// Shows the island's name, beside the template's own picture.
class OnSpecialIslandIcon : public IslandMarker {
public:
    void Declare(Fields& fields) override;

private:
    void Show(const AreaIsland& island) override;

    Ref<Label> _name;
};

/// Counts down the life of a timed island.
class OnIslandTimer : public IslandMarker {
public:
    void Declare(Fields& fields) override;

private:
    void Show(const AreaIsland& island) override;

    Ref<Label> _text;
};

/// On a timed island's model: keeps a countdown on the screen while the model is shown.
class RandomIslandTimer : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    TemplatePath _timerPrefab;
    Vec3 _timerOffsetPos{0};
    Ref<Node> _currentTimer;
};

} // namespace mt
