#pragma once

#include "engine/ui/RowList.h"
#include "kit/PopUp.h"

namespace mt {

/// A pop-up with a row of amounts to choose from, each at its price.
class OfferTiles : public PopUp {
public:
    void Declare(Fields& fields) override;
    struct Tile {
        std::string inappId;
        SpritePtr picture;
        int count = 0;
        std::function<void()> onBuy;
    };

    /// Slides in with these tiles. The texts are given localized.
    void Begin(std::string_view title, std::string_view description, const std::vector<Tile>& tiles);

private:
    Ref<Label> _title, _description;
    Ref<Node> _tiles;
    TemplatePath _tile;
    RowList<Rect> _shown;
    Ref<Button> _closeButton;
};

} // namespace mt
