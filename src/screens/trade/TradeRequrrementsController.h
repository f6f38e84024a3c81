#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"
#include "engine/ui/RowList.h"
#include "kit/RedrawOnChange.h"
#include "rules/economy/ItemsTradeModule.h"
#include "screens/cells/IGameItemReciever.h"

namespace mt {

/// A line of a contract, on which its goods are dropped.
class TradeElementWithCount : public Component, public IGameItemReciever {
public:
    /// Takes the slot of the player's inventory to deliver from.
    using Delivery = std::function<void(int stackIndex)>;

    void Declare(Fields& fields) override;
    void Setup(const GameItem& item, Delivery deliver);
    void Show(const TradeIteInfo& line);

    bool CanRecieve(const IGameItemReciever& sender) const override;
    void RecieveGameItem(IGameItemReciever& sender) override;
    void SetSelected(bool value) override { _selection->SetActive(value); }

private:
    Ref<Image> Icon;
    Ref<Label> Counter;
    Ref<Node> _selection;
    const GameItem* _item = nullptr;
    Delivery _deliver;
};

/// The lines of a contract, the trader's or a repair's: in one row, or from four on in two.
class TradeRequrrementsController : public Component {
public:
    void Declare(Fields& fields) override;
    /// `lines` gives null once the contract is closed.
    void Setup(std::function<const TradeLines*()> lines, const TradeElementWithCount::Delivery& deliver);

private:
    void OnCreate() override;
    void Redraw();

    TemplatePath _tradeElementWithCountSample;
    Ref<Node> _firstRow, _secondRow;
    RowList<TradeElementWithCount> _first, _second;
    std::function<const TradeLines*()> _info;
    std::vector<Ref<TradeElementWithCount>> _elements;
    RedrawOnChange _redraw;
};

} // namespace mt
