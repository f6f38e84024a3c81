#pragma once

#include "screens/cells/UIGameItemTouchHandler.h"

namespace mt {

class InventoryView;
class ItemCell;

/// Makes every second tap on a cell clear the selection. The cells of a grid share one.
struct TapMemory {
    Ref<ItemCell> _sender;
    bool _canSelect = false;
};

/// A cell of the inventory screen that shows a stack, and that the player can select and drag from.
class ItemCell : public Component, public IGameItemReciever {
public:
    void Declare(Fields& fields) override;

    const GameItem* Item() const override { return _touchHandler->Item(); }
    void SetSelected(bool value) override { _selectedImage->SetActive(value); }
    bool GetSelected() const { return _selectedImage->IsActiveSelf(); }
    void HideForDrag(bool val) override;
    UIGameItemTouchHandler& GetTouchHandler() const { return *_touchHandler; }
    Image& Icon() const { return *_image; }

protected:
    void OnCreate() override;
    InventoryView& Screen() const;
    void SelectByTaps(std::shared_ptr<TapMemory> memory, bool clicks);
    void Draw(const GameItemsStack& stack, bool showsCount);

private:
    Ref<UIGameItemTouchHandler> _touchHandler;
    Ref<Image> _image, _durabilityImage;
    Ref<Label> _countText;
    Ref<Node> _selectedImage;
    Ref<Rect> _durabilityObject;
    /// What an empty cell shows, if anything.
    Ref<Node> _defaultImage;
};

} // namespace mt
