#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "engine/ui/RowList.h"
#include "kit/RedrawOnChange.h"
#include "rules/design/ShopRecords.h"

namespace mt {

class BuyWindowUIBase;
class ShopDropObject;

/// The strip across a card's corner.
class RibbonView : public Component {
public:
    void Declare(Fields& fields) override { fields.Required(MT_FIELD(_ribbonText)); }
    void Show(ShopRibbon ribbon);

private:
    Ref<Label> _ribbonText;
};

/// What every card has.
class ShopCard : public Component {
public:
    void Declare(Fields& fields) override;

protected:
    /// The button shows the price, or for a video the text of the key.
    void Fill(const ShopResource& card, SpritePtr picture, std::string_view videoKey = "Watch_ad");

    Ref<Label> _name, _description, _counter, _buttonTitle;
    Ref<Image> _image;
    Ref<Button> _button;
    Ref<RibbonView> _ribbon;
    Ref<Node> _notifObject;
};

/// A pack of items or a loot box, which a window then sells.
class ShopContentObject : public ShopCard {
public:
    void Declare(Fields& fields) override;
    /// With an offer's id, the card counts down that offer's time and sells it.
    void Init(const ShopResource& card, BuyWindowUIBase& window, std::string_view offerId);

private:
    void OnCreate() override;
    /// The times left, of the offer and of the video.
    void Redraw();
    void ShowDrops();

    Ref<Node> _icons;
    TemplatePath _iconCell, _moreCell;
    RowList<ShopDropObject> _drops;
    RowList<Label> _more;
    Ref<Label> _timer, _adsTimerText;
    const ShopResource* _currentResource = nullptr;
    std::string _specialOfferId;
    RedrawOnChange _redraw;
};

/// Experience, coins or black marks, credited at once. These use up no purchase limit.
class CurrencyContentObject : public ShopCard {
public:
    void Init(const ShopResource& card);
};

/// Half a card, selling one kind of item.
class ShopResourceItem : public ShopCard {
public:
    void InitShop(const ShopResource& card);
};

} // namespace mt
