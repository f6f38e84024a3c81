#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Forward.h"

namespace mt {

class CommonTrade;
class EquipmentSlot;
class FabriqueView;
class InventoryElementsController;
class ItemCell;
class OtherInventory;
class TradingView;

enum class InventoryViewContext { None, PlayerDoll, OtherStorage, Fabrique, TradingView, CommonTrade };

/// The pockets and the bag, beside one other panel. It owns the one selection of all their cells.
class InventoryView : public Component {
public:
    InventoryViewContext CurrentContext = InventoryViewContext::None;
    float TakeAllCloseTimeOffset = 0.15f;

    void Declare(Fields& fields) override;

    void ShowWtihPlayerDoll() { Open(InventoryViewContext::PlayerDoll); }
    /// The name is a localization key, and may be empty.
    void ShowWithOtherStorage(int storageIndex, std::string_view storageName);
    void ShowWithFabrique(int fabriqueId);
    /// A workshop's repair; the name is the id of its `PreBuilds` record.
    void ShowWithTrade(int tradeId, std::string_view tradeName);
    /// The trader's order.
    void ShowWithTrade() { Open(InventoryViewContext::TradingView); }

    void SetSelected(ItemCell& elem);
    /// After a storage has changed, a cell of it stays selected while it holds something.
    void DeselectAll(bool byStorageRecalc = false);
    /// Marks where a dragged item could go.
    void ColoriseRecievers(const ItemCell& sender);
    void ProccedDoubleClick(ItemCell& sender);

    // For the tutorial to point at.

    int GetOtherInventoryIndex() const;
    Rect& GetTakeAllBtnRect() const;
    Rect& GetUseBtnRect() const;
    Rect& GetCloseBtnRect() const;
    /// Of an item in the pockets; null when it is not there.
    Ref<Rect> GetRectTransformByName(std::string_view nameOf) const;
    bool IsSelectedItemByName(std::string_view nameOf) const;
    void PlayEquipingAnim();
    void StopPlayingEquipingAnim();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Open(InventoryViewContext context);
    void Close();
    void SetUpButtons();
    void Use();
    void Separate();
    void DeleteHandler();

    Ref<Button> _useButton, _separateButton, _deleteButton, _closeButton;
    Ref<InventoryElementsController> _pocketGrid, _bagGrid;
    Ref<Node> _playerDoll;
    Ref<OtherInventory> _otherInventory;
    Ref<Label> _otherInventoryTitle;
    Ref<FabriqueView> _fabriqueView;
    Ref<TradingView> _tradingView;
    Ref<CommonTrade> _commonTrade;

    std::vector<Ref<EquipmentSlot>> _equipmentSlots;
    Ref<ItemCell> _selected;
};

} // namespace mt
