#include "screens/shop/OfferTiles.h"

#include "engine/ui/Ui.h"
#include "screens/purchases/StoreManager.h"

namespace mt {

void OfferTiles::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_title));
    fields.Required(MT_FIELD(_description));
    fields.Required(MT_FIELD(_tiles));
    fields.Required(MT_FIELD(_tile));
    fields.Required(MT_FIELD(_closeButton));
}

void OfferTiles::Begin(std::string_view title, std::string_view description, const std::vector<Tile>& tiles) {
    _title->SetText(title);
    _description->SetText(description);
    _shown.Show(_tiles, _tile, tiles, [this](Rect& rect, const Tile& offer) {
        Node& tile = rect.Owner();
        tile.SetName(offer.inappId);
        tile.Find("Icon")->Require<Image>().sprite = offer.picture;
        tile.Find("Count")->Require<Label>().SetText(fmt::format("×{}", offer.count));
        tile.Find("Buy/Label")->Require<Label>().SetText(StoreManager::PriceOf(offer.inappId));
        tile.Find("Buy")->Require<Button>().onClick.Set(this, [this, onBuy = offer.onBuy] {
            if (IsShowing()) onBuy();
        });
    });
    _closeButton->onClick.Set(this, &PopUp::DisableWindow);
    ShowWindow();
}

} // namespace mt
