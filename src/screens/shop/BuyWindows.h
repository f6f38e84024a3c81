#pragma once

#include "engine/ui/RowList.h"
#include "kit/PopUp.h"
#include "screens/shop/Goods.h"

namespace mt {

class RibbonView;

/// A cell with something that a pack may hold.
class ShopDropObject : public Component {
public:
    void Declare(Fields& fields) override;
    void Init(const DropModule::DropObject& drop);
    const DropModule::DropObject& Drop() const { return _drop; }

    /// Each takes the place of whatever the cell was about to do.
    void FadeOut(float delay);
    void FlyTo(Vec2 target, float delay);

private:
    Routine Fade(float delay);
    Routine Fly(Vec2 target, float delay);

    Ref<Image> _image, _qualityFrame;
    Ref<Label> _counter;
    float _flySpeed = 100;
    DropModule::DropObject _drop;
};

/// Shows all that a pack may hold, and after a roll thins that out to what was won.
class BuyWindowUIBase : public PopUp {
public:
    void Declare(Fields& fields) override;
    /// The action runs after a pack has been granted.
    virtual void Show(const ShopResource& card, std::function<void()> endAction) = 0;

protected:
    void Present(const ShopResource& card, ShopRibbon ribbon);
    void ShowPossibleLoot();
    /// Leaves the won cells in `_allObjects`, and returns how long they will take to come to rest.
    float Roll(bool winsAll);
    Vec2 PlaceOf(size_t index, size_t count) const;
    /// Where the preview showed its cell `index`: the won cells gather there, at the front of the row.
    Vec2 PlaceholderOf(size_t index) const { return PlaceOf(index, _previewCount); }

    const ShopResource* _card = nullptr;
    std::vector<Ref<ShopDropObject>> _allObjects, _fadeObjects;
    size_t _previewCount = 0;
    Ref<Label> _chestDescription, _costText;
    Ref<Button> _buttonClose, _buyButton, _okButton;

private:
    Ref<RibbonView> _ribbon;
    Ref<Label> _chestName;
    Ref<Image> _chestImage;
    Ref<Rect> _cells;
    TemplatePath _chestContentObj;
    RowList<ShopDropObject> _loot;
};

class BuyWindowUI : public BuyWindowUIBase {
public:
    void Show(const ShopResource& card, std::function<void()> endAction) override;

private:
    void BuyItem();
    Routine ShowFinalUI(float delay);
};

} // namespace mt
