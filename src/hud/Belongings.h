#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "kit/RedrawOnChange.h"

namespace mt {

/// Eats from the fast-usage slot, or takes its tool in hand.
class FastUsageButton : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Redraw();

    Ref<Button> _button;
    Ref<Image> _icon;
    SpritePtr _defaultIcon;
    Ref<Label> _countText;
    RedrawOnChange _redraw;
};

/// The weapon in hand, in a ring that shows its wear.
class MainWeaponView : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Redraw();

    Ref<Image> _weaponImage;
    Ref<Image> _imageCircle;
    RedrawOnChange _redraw;
};

class MoneyShower : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Redraw();

    Ref<Label> _moneyCount;
    Ref<Button> _addMoney;
    RedrawOnChange _redraw;
};

class BlackMarksShower : public Component {
public:
    void Declare(Fields& fields) override;

private:
    void OnCreate() override;
    void Redraw();

    Ref<Label> _moneyCount;
    RedrawOnChange _redraw;
};

} // namespace mt
