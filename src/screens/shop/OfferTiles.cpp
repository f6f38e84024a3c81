/*
 * Shows a pop-up of purchase choices, each built from a template with its picture, count, price
 * and buy button. Begin empties the row, so tiles are added after it.
 */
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

void OfferTiles::Begin(std::string_view title, std::string_view description) {
    _title->SetText(title);
    _description->SetText(description);
    _tiles->DestroyChildren();
    _closeButton->onClick.Set(this, &PopUp::DisableWindow);
    ShowWindow();
}

void OfferTiles::AddTile(std::string_view inappId, SpritePtr picture, int count, std::function<void()> onBuy) {
    Node& tile = Instantiate(_tile, _tiles);
    tile.SetName(std::string(inappId));
    // The template must contain nodes at these paths, as the results of Find are used unchecked.
    tile.Find("Icon")->Require<Image>().sprite = std::move(picture);
    tile.Find("Count")->Require<Label>().SetText(fmt::format("×{}", count));
    tile.Find("Buy/Label")->Require<Label>().SetText(StoreManager::PriceOf(inappId));
    tile.Find("Buy")->Require<Button>().onClick.Add(this, [this, onBuy = std::move(onBuy)] {
        // A tile can outlast the moment the pop-up closes, and a click on it then buys nothing.
        if (IsShowing()) onBuy();
    });
}

} // namespace mt
