#pragma once

#include "ui/PopUp.h"

namespace mt {

/// A pop-up with a row of amounts to choose from, each at its price.
class OfferTiles : public PopUp {
public:
    void Declare(Fields& fields) override;
    /// Slides in with no tiles. The texts are given localized.
    void Begin(std::string_view title, std::string_view description);
    void AddTile(std::string_view inappId, SpritePtr picture, int count, std::function<void()> onBuy);

private:
    Ref<Label> _title, _description;
    Ref<Node> _tiles;
    TemplatePath _tile;
    Ref<Button> _closeButton;
};

} // namespace mt
