#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "kit/RedrawOnChange.h"

namespace mt {

/// The health bar. Its front eases to the new value, and a loss leaves a mark that follows later.
class HealthIndicator : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    /// Shows the health as it is, with no change to tell.
    void OnEnable() override;
    void OnFrame() override;
    void OnHealthChanged();

    Ref<Image> _healthImage;
    Ref<Image> _healImage;
    Ref<Image> _damageImage;
    Ref<Label> _healthLabel;
    TemplatePath _healthCounterObj;
    float _healthTarget = 0;
    float _startTransitionTimer = 0;
    RedrawOnChange _redraw;
};

/// Bloodies the screen's edges on any change of health, and washes it off again.
class ImpactIndicator : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    /// The view outlives scenes, and so a respawn's full health: only changes seen while shown count.
    void OnEnable() override;
    void OnFrame() override;
    void OnHealthChanged();

    Ref<Image> _bloodImage;
    Color _clearColor = Color::Clear;
    Color _impactColor{1, 0, 0, 1};
    float _clearSpeed = 7;
    float _oldHealth = 0;
    RedrawOnChange _redraw;
};

/// The level, the way to the next one, and the last gain.
class XPIndicator : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Redraw();
    /// Follows a change of language too, which leaves the bars as they are.
    void ShowLevel();
    void FillTo(float share);

    Ref<Label> _text;
    Ref<Image> _mainFiller;
    /// Runs ahead of the main one.
    Ref<Image> _secondFiller;
    Ref<Label> _infoText;
    Ref<Task> _filling;
    Ref<Task> _changeColorInfo;
    int _level = 0;
    float _oldXP = 0;
    RedrawOnChange _redraw;
    RedrawOnChange _showLevel;
};

/// Warns of thirst and hunger, and blinks once they do harm.
class DehydratedAndHungerChecker : public Component {
public:
    void Declare(Fields& fields) override;

    /// Both warnings blink whatever the stats are.
    bool PingPong = false;
    /// The blink's speed, its range and its lowest alpha.
    float OneParam = 0.8f;
    float SecondParam = 0.5f;
    float ThirdParam = 0.5f;

private:
    static constexpr float WarningLevel = 20;

    void OnCreate() override;
    void Redraw();
    /// The blink.
    void OnFrame() override;
    void Warn(Rect& warning, float value) const;

    Ref<Rect> _dehydrated;
    Ref<Rect> _starved;
    float _thirst = 0, _hunger = 0;
    RedrawOnChange _redraw;
};

/// A figure that appears while any piece of equipment is half worn out, with that piece coloured.
class BodyStatusShower : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Redraw();

    Ref<Node> _imagesContainer;
    Ref<Image> _head;
    Ref<Image> _body;
    Ref<Image> _pants;
    Ref<Image> _boots;
    Ref<Image> _weapon;
    RedrawOnChange _redraw;
};

} // namespace mt
