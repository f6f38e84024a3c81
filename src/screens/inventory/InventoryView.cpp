/*
 * Runs the inventory screen: the player's pockets and bag beside one panel that the context picks.
 * The ShowWith methods go through Open, which sets CurrentContext and switches panels, and
 * ProccedDoubleClick later reads that context to decide where an item goes. One selection,
 * _selected, is shared by grid cells and equipment slots; the Use, Separate and Delete buttons act
 * on it, and SetUpButtons must run after it changes so that they match it.
 */
#include "screens/inventory/InventoryView.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Click.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/crafting/FabriquesModule.h"
#include "rules/economy/TradeIslandModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/items/ItemsUsingModule.h"
#include "rules/items/PlayerInventoryModule.h"
#include "rules/items/StoragesModule.h"
#include "rules/player/TutorialModule.h"
#include "screens/fabrique/FabriqueView.h"
#include "screens/inventory/EquipmentSlot.h"
#include "screens/inventory/OtherInventory.h"
#include "screens/trade/CommonTrade.h"
#include "screens/trade/TradingView.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

using Context = InventoryViewContext;

constexpr int Player = PlayerInventoryModule::PlayerInventoryId;
constexpr int BiggestBag = 15;

} // namespace

void InventoryView::Declare(Fields& fields) {
    fields.Optional(MT_FIELD(TakeAllCloseTimeOffset));
    fields.Required(MT_FIELD(_useButton));
    fields.Required(MT_FIELD(_separateButton));
    fields.Required(MT_FIELD(_deleteButton));
    fields.Required(MT_FIELD(_closeButton));
    fields.Required(MT_FIELD(_pocketGrid));
    fields.Required(MT_FIELD(_bagGrid));
    fields.Required(MT_FIELD(_playerDoll));
    fields.Required(MT_FIELD(_otherInventory));
    fields.Required(MT_FIELD(_otherInventoryTitle));
    fields.Required(MT_FIELD(_fabriqueView));
    fields.Required(MT_FIELD(_tradingView));
    fields.Required(MT_FIELD(_commonTrade));
}

void InventoryView::OnCreate() {
    _useButton->onClick.Add(this, &InventoryView::Use);
    _separateButton->onClick.Add(this, &InventoryView::Separate);
    _deleteButton->onClick.Add(this, &InventoryView::DeleteHandler);
    _closeButton->onClick.Add(this, &InventoryView::Close);
    // Hidden slots are included because the doll may be inactive when this runs, and the list is
    // not gathered again.
    _equipmentSlots = _playerDoll->GetAllInChildren<EquipmentSlot>(Inactive::Include);
    // Both grids are windows on the same player storage: the pockets show its first PocketSize
    // stacks, and the bag starts at the index where they end. The two figures must stay equal, or
    // stacks would be shown twice or not at all.
    _pocketGrid->Init({.StorageId = Player, .MaxCount = PlayerInventoryModule::PocketSize});
    _bagGrid->Init({.StorageId = Player, .ElementsOffset = PlayerInventoryModule::PocketSize}, BiggestBag);
}

// Multi-touch is off while the screen is enabled, and OnDisable turns it back on. The splitting
// and deleting buttons are looked at again on each opening, so they appear the first time the
// screen opens after the tutorial is completed.
void InventoryView::OnEnable() {
    Pointers::SetMultiTouch(false);
    for (const Ref<Button>& button : {_separateButton, _deleteButton})
        button->Owner().SetActive(Rules<TutorialModule>().IsTutorialCompleted());
}

void InventoryView::OnDisable() {
    Pointers::SetMultiTouch(true);
    // Deselecting walks the child cells and touches the buttons, so it is left out once the view
    // is no longer alive.
    if (IsAlive()) DeselectAll();
}

// Hides all five panels before showing one, so a panel that was already open is disabled and
// enabled again.
void InventoryView::Open(Context context) {
    CurrentContext = context;
    const std::array<Ref<Node>, 5> panels{_playerDoll, _otherInventory->Owner(), _fabriqueView->Owner(),
                                          _tradingView->Owner(), _commonTrade->Owner()};
    for (const Ref<Node>& panel : panels) panel->SetActive(false);
    Owner().SetActive(true);
    // The array follows the order of InventoryViewContext, shifted by one because None has no
    // panel: OtherStorage is 2 and picks index 1, CommonTrade is 5 and picks index 4. A new
    // context needs its panel at the matching place, and None must not be passed, as its index
    // would wrap round and make at() throw.
    panels.at(static_cast<size_t>(context) - 1)->SetActive(true);
    // Not through the registry's Show: what the notices were saying before a chest opened, they go on saying.
    Owner().SetAsLastSibling();
}

// Open has to come first: it deactivates the storage panel, whose OnDisable clears the grid, and
// would wipe cells that had been configured before it.
void InventoryView::ShowWithOtherStorage(int storageIndex, std::string_view storageName) {
    Open(Context::OtherStorage);
    _otherInventoryTitle->SetKey(storageName.empty() ? "container_key" : storageName);
    _otherInventory->ConfigureByStorage(storageIndex);
}

void InventoryView::ShowWithFabrique(int fabriqueId) {
    Open(Context::Fabrique);
    _fabriqueView->ConfigureByFabrique(fabriqueId);
}

void InventoryView::ShowWithTrade(int tradeId, std::string_view tradeName) {
    Open(Context::CommonTrade);
    _commonTrade->ShowFor(tradeId, tradeName);
}

// During these two tutorial steps the close button does nothing, not even click, so the player
// cannot leave before the step is done.
void InventoryView::Close() {
    const TutorialStep step = Rules<TutorialModule>().GetStep();
    if (step == TutorialStep::ItemsEquiping || step == TutorialStep::GetPirateLoot) return;
    Owner().SetActive(false);
    PlayClick();
}

void InventoryView::SetSelected(ItemCell& elem) {
    DeselectAll();
    elem.SetSelected(true);
    _selected = elem;
    SetUpButtons();
}

// With byStorageRecalc, a selected grid cell that still holds an item is selected anew, which also
// refreshes the buttons for its new count. SetSelected calls back here without the flag, so the
// two do not loop. Equipment slots and emptied cells fall through and lose the selection.
void InventoryView::DeselectAll(bool byStorageRecalc) {
    if (byStorageRecalc && _selected && _selected->As<InventoryElement>() && _selected->Item())
        return SetSelected(*_selected);
    for (const auto& cell : Owner().GetAllInChildren<IGameItemReciever>(Inactive::Include)) cell->SetSelected(false);
    _selected = {};
    SetUpButtons();
}

// An empty or missing selection leaves item null, which disables all three buttons. At most one of
// cell and worn is set, telling a grid cell from an equipment slot.
void InventoryView::SetUpButtons() {
    const GameItem* item = _selected ? _selected->Item() : nullptr;
    const auto* cell = item ? _selected->As<InventoryElement>() : nullptr;
    const auto* worn = item ? _selected->As<EquipmentSlot>() : nullptr;
    // Anything held can be deleted, except a worn bag while the rules say it cannot be removed.
    _deleteButton->SetInteractable(
        item && (!worn || worn->Type() != EquipType::bag || Rules<PlayerInventoryModule>().CanRemoveBug()));
    // Splitting needs a second item and a free stack in the same storage: 5 pieces with one free
    // stack can be split, while a single piece, or 5 in a full storage, cannot.
    _separateButton->SetInteractable(cell && cell->StorageStack->Count > 1 &&
                                     Rules<StoragesModule>().GetFreeStacksCount(cell->StorageIndex) > 0);
    _useButton->SetInteractable(item && (cell ? ItemsUsingModule::CanUse(item->Id) : item->Is<Consumables>()));
}

// The selection is dropped first because marks use the same SetSelected flag of the cells. Every
// active slot outside the storages is then set or cleared according to its own CanRecieve.
void InventoryView::ColoriseRecievers(const ItemCell& sender) {
    DeselectAll();
    // A storage takes anything, which marks would not help with.
    for (const auto& target : Owner().GetAllInChildren<IGameItemReciever>())
        if (!target->As<IStoragableSlot>()) target->SetSelected(target->CanRecieve(sender));
}

// The sender must hold an item and be an IStoragableSlot, since both are dereferenced at once.
// Storage and index are read up front because the moves below may change what the cell holds.
void InventoryView::ProccedDoubleClick(ItemCell& sender) {
    const GameItem& item = *sender.Item();
    const int storage = sender.As<IStoragableSlot>()->StorageIndex;
    const int index = sender.As<IStoragableSlot>()->IndexOfStack;
    auto& storages = Rules<StoragesModule>();
    switch (CurrentContext) {
        case Context::PlayerDoll:
            if (item.Is<Consumables>()) {
                Rules<EquipmentModule>().EquipFastUsageSlot(storage, index);
            } else if (item.Is<ToolsGameItem>() || item.Is<ArmorDef>() || item.Is<BagDef>()) {
                // Use works on _selected and not on an argument, so the sender has to be selected
                // before it.
                SetSelected(sender);
                Use();
            }
            break;
        case Context::OtherStorage: {
            if (!_otherInventory->Storage.Exists()) break;
            // The item crosses to the other side: from the player's storage into the open one, and
            // from any other storage to the player.
            const int target = storage == Player ? GetOtherInventoryIndex() : Player;
            storages.AddFrom(storage, target, index);
            // What did not fit stays in its cell.
            if (!storages.GetAt(storage, index)->IsEmpty()) _otherInventory->ShowFull(target == Player);
            break;
        }
        case Context::Fabrique:
            // A grid cell swaps its stack with the workshop's input slot; any other storage slot,
            // such as one of the workshop's own, empties its stack into the player's inventory.
            if (sender.As<InventoryElement>())
                storages.Swap(storage, _fabriqueView->State().InventoryId, index, FabriqueSlots::Input);
            else
                storages.TakeAllFromConcreteStackToPlayerInventory(storage, index);
            break;
        case Context::TradingView:
            if (Rules<TradeIslandModule>().IsActive()) Rules<TradeIslandModule>().AddItemsFromPlayerStorage(index);
            break;
        case Context::CommonTrade: _commonTrade->Deliver(index); break;
        case Context::None: break;
    }
    DeselectAll();
}

// The handle is copied because using the item can change storages and, through DeselectAll, clear
// _selected before the last check here.
void InventoryView::Use() {
    const Ref<ItemCell> cell = _selected;
    if (!cell || !cell->Item()) return DeselectAll();
    const auto* food = cell->Item()->As<Consumables>();
    // A tie counts as eating: Thirst 20 with Hunger 5 plays the drinking sound, 10 with 10 the
    // eating one.
    if (food) Audio::Play(food->Thirst > food->Hunger ? "Using_Drink" : "Using_Eat_Chips");

    if (const auto* slot = cell->As<IStoragableSlot>())
        Rules<ItemsUsingModule>().UseItem(slot->StorageIndex, slot->IndexOfStack);
    else if (cell->As<EquipmentSlot>()->Type() == EquipType::fastslot)
        Rules<EquipmentModule>().UseFastUsageSlot();
    // Food stays selected for the next bite.
    if (!food || !cell || !cell->Item()) DeselectAll();
}

void InventoryView::Separate() {
    const auto* cell = _selected ? _selected->As<InventoryElement>() : nullptr;
    if (!cell) return;
    Rules<StoragesModule>().Separate(cell->StorageIndex, cell->IndexOfStack);
    DeselectAll();
}

// The dialog answers later, so the cell and its item are captured now and compared again on yes.
// If the item pointer differs by then, nothing is deleted. Grid cells are cleared through their
// storage, worn items through the equipment rules.
void InventoryView::DeleteHandler() {
    if (!_selected) return;
    const auto remove = [cell = _selected, item = _selected->Item(), screen = Ref(*this)] {
        // The question outlasts the screen, and the slot may hold something else by then.
        if (!cell || !cell->IsLive() || cell->Item() != item) return;
        if (const auto* slot = cell->As<IStoragableSlot>())
            Rules<StoragesModule>().RemoveAt(slot->StorageIndex, slot->IndexOfStack);
        else
            Rules<EquipmentModule>().DeleteSlotitem(cell->As<EquipmentSlot>()->Type());
        screen->DeselectAll();
    };
    YesNoDialog::Show(Localize("delete_item_confirm_title"), Localize("delete_item_confirm_descr"),
                      ToUpper(Localize("yes_button_key")), remove, Localize("cancel_key"));
}

int InventoryView::GetOtherInventoryIndex() const { return _otherInventory->Storage.StorageId; }
Rect& InventoryView::GetTakeAllBtnRect() const { return _otherInventory->TakeAllButton().GetRect(); }
Rect& InventoryView::GetUseBtnRect() const { return _useButton->GetRect(); }
Rect& InventoryView::GetCloseBtnRect() const { return _closeButton->GetRect(); }

Ref<Rect> InventoryView::GetRectTransformByName(std::string_view nameOf) const {
    const auto cell = _pocketGrid->FindCell(nameOf);
    return cell ? &cell->Icon().GetRect() : nullptr;
}

bool InventoryView::IsSelectedItemByName(std::string_view nameOf) const {
    const auto cell = _pocketGrid->FindCell(nameOf);
    return cell && cell->GetSelected();
}

// Looks for the weapon slot among those gathered in OnCreate and sends the image of one fixed item
// from the pockets to its centre on screen. Only the picture is asked to move; nothing is equipped
// here.
void InventoryView::PlayEquipingAnim() {
    for (const Ref<EquipmentSlot>& slot : _equipmentSlots)
        if (slot->Type() == EquipType::weapon)
            _pocketGrid->MoveItemImageTo("weapon_machete_iron", slot->Owner().Require<Rect>().ScreenCenter());
}

void InventoryView::StopPlayingEquipingAnim() { _pocketGrid->ClearAnimations(); }

} // namespace mt
