#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

/// Eats from the fast-usage slot, or takes its tool in hand.
class FastUsageButton : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override { Redraw(); }
    void Redraw();

    Ref<Button> _button;
    Ref<Image> _icon;
    SpritePtr _defaultIcon;
    Ref<Label> _countText;
};

/// The weapon in hand, in a ring that shows its wear.
class MainWeaponView : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override { Redraw(); }
    void OnFrame() override;
    void Redraw();

    Ref<Image> _weaponImage;
    Ref<Image> _imageCircle;
};

class MoneyShower : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Label> _moneyCount;
    Ref<Button> _addMoney;
};

class BlackMarksShower : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnFrame() override;

    Ref<Label> _moneyCount;
};

} // namespace mt
