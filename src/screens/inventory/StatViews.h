#pragma once

#include <optional>

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "kit/RedrawOnChange.h"

namespace mt {

/// A figure that flashes green when it has risen and red when it has fallen.
class StatView : public Component {
public:
    void Declare(Fields& fields) override;
    void Show(float value, std::string_view text);
    /// As a whole number.
    void Show(float value) { Show(value, std::to_string(static_cast<int>(value))); }

private:
    void Flash(Color color);
    void Paint(Color color);

    Ref<Label> _text;
    /// Flashes too, and swells in place of the text.
    Ref<Image> _icon;
    float ScaleValue = 1.3f;
    float TimeToScale = 0.3f;
    float TimeToReturnScale = 0.3f;

    std::optional<float> _last;
    Ref<Task> _flash;
};

class EquipStatsView : public Component {
public:
    void Declare(Fields& fields) override;

private:
    static constexpr int _defaultUISpeed = 60;

    void OnCreate() override;
    void Redraw();

    Ref<StatView> _attack, _armor, _speed, _attackSpeed;
    RedrawOnChange _redraw;
};

class ThirstAndHungerView : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Redraw();

    Ref<StatView> _thirst, _hunger;
    RedrawOnChange _redraw;
};

class LevelAndNameView : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Redraw();

    Ref<Label> _levelText;
    RedrawOnChange _redraw;
};

} // namespace mt
