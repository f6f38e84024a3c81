/*
 * Draws a stack in a cell and ties the touch handler's events to selecting and dropping. Draw
 * passes the item on to the handler, which is where Item reads it back. A drop asks the receiver
 * first and then lets it do the move, while the selection itself is kept by the InventoryView
 * above the cell.
 */
#include "screens/cells/ItemCell.h"

#include "engine/ui/Ui.h"
#include "kit/Click.h"
#include "kit/Icons.h"
#include "kit/RaftColors.h"
#include "screens/inventory/InventoryView.h"

namespace mt {

void ItemCell::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_touchHandler));
    fields.Required(MT_FIELD(_image));
    fields.Required(MT_FIELD(_countText));
    fields.Required(MT_FIELD(_selectedImage));
    fields.Required(MT_FIELD(_durabilityObject));
    fields.Required(MT_FIELD(_durabilityImage));
    fields.Optional(MT_FIELD(_defaultImage));
}

void ItemCell::OnCreate() {
    _touchHandler->DragEndedEvent.Add(this, [this] { Screen().DeselectAll(); });
    _touchHandler->ScrollUseEvent.Add(this, [this] { Screen().DeselectAll(); });
    _touchHandler->DragEndHitted.Add(this, [this](IGameItemReciever& receiver) {
        // A drop back on the same cell is ignored.
        if (&receiver != this && receiver.CanRecieve(*this)) receiver.RecieveGameItem(*this);
    });
}

InventoryView& ItemCell::Screen() const { return *Owner().GetInParents<InventoryView>(); }

void ItemCell::SelectByTaps(std::shared_ptr<TapMemory> memory, bool clicks) {
    // The press decides and the release acts. The first tap finds another sender and may select;
    // the second finds this cell still selected and may not. GetSelected must be read before
    // DeselectAll clears it.
    _touchHandler->OneClickEvent.Add(this, [this, memory, clicks] {
        // A second tap only clears a selection that is still there: closing the screen clears it too.
        // The analyzer takes the null test in Ref's constructor to mean that `this` may be null.
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
        memory->_canSelect = std::exchange(memory->_sender, this).Get() != this || !GetSelected();
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
        Screen().DeselectAll();
        if (clicks) PlayClick();
    });
    // After a clearing tap the sender is forgotten, so a third tap selects again. A drag or a
    // double click never gets here, which leaves the cell unselected.
    _touchHandler->OneClickPointerUpEvent.Add(this, [this, memory = std::move(memory)] {
        if (memory->_canSelect)
            Screen().SetSelected(*this);
        else
            memory->_sender = {};
    });
}

void ItemCell::Draw(const GameItemsStack& stack, bool showsCount) {
    const GameItem* item = stack.IsEmpty() ? nullptr : &stack.Item();
    // Item still gives the previous item here, so the icon is loaded only on a change. Configure
    // must therefore stay last.
    if (item && item != Item()) _image->sprite = LoadIcon(*item);
    _image->Owner().SetActive(item != nullptr);
    if (_defaultImage) _defaultImage->SetActive(!item);
    _countText->SetText(item && showsCount ? std::to_string(stack.Count) : "");

    const auto* durable = stack.As<IDurabityble>();
    _durabilityObject->Owner().SetActive(durable != nullptr);
    if (durable) {
        // 30 of 120 gives 0.25; without the casts, a division of whole numbers would give 0.
        _durabilityImage->fillAmount =
            static_cast<float>(stack.Durability()) / static_cast<float>(durable->GetDurability());
        _durabilityImage->color = RaftColors::OfDurability(_durabilityImage->fillAmount);
    }
    _touchHandler->Configure(item);
}

// Uses alpha because Draw already uses the active flag to tell whether the item has durability at
// all.
void ItemCell::HideForDrag(bool val) { _durabilityObject->alpha = val ? 0 : 1; }

} // namespace mt
