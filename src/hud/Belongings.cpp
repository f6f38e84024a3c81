/*
 * Shows what the player holds: the fast slot, the weapon in hand, money and black marks. Each
 * widget names the events that can change its value and, in `Redraw`, reads that value afresh from
 * the rules modules, so it keeps no copy that could go stale. Taps go to the rules or open the
 * shop and do not redraw the widget themselves. A new source of change therefore needs its event
 * added to the widget's `Watch` chain.
 */
#include "hud/Belongings.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Click.h"
#include "kit/Icons.h"
#include "kit/SimpleUI.h"
#include "rules/design/GameItem.h"
#include "rules/economy/BlackMarkModule.h"
#include "rules/economy/MoneyModule.h"
#include "rules/items/EquipmentModule.h"
#include "rules/player/TutorialModule.h"
#include "screens/shop/ShopManagerUI.h"

namespace mt {

void FastUsageButton::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_button));
    fields.Required(MT_FIELD(_icon));
    fields.Required(MT_FIELD(_defaultIcon));
    fields.Required(MT_FIELD(_countText));
}

void FastUsageButton::OnCreate() {
    _redraw.Watch(this, &FastUsageButton::Redraw).On<FastUsageSlotChangeEvent>();
    _button->onClick.Add(this, [] {
        Rules<EquipmentModule>().UseFastUsageSlot();
        PlayClick();
    });
}

void FastUsageButton::Redraw() {
    // An empty slot is expected as a stack whose `IsEmpty` is true, not as a null, since it is
    // dereferenced at once.
    const SharedStack slot = Rules<EquipmentModule>().GetEquip(EquipType::fastslot);
    _button->SetEnabled(!slot->IsEmpty());
    _icon->sprite = slot->IsEmpty() ? _defaultIcon : LoadIcon(slot->Item());
    // Only consumables show a number. The text is set in any case, but stays hidden for a tool or
    // an empty slot.
    _countText->Owner().SetActive(slot->As<Consumables>() != nullptr);
    _countText->SetText(std::to_string(slot->Count));
}

void MainWeaponView::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_weaponImage));
    fields.Required(MT_FIELD(_imageCircle));
}

void MainWeaponView::OnCreate() {
    _redraw.Watch(this, &MainWeaponView::Redraw)
        .On<WeaponChangeEvent>()
        .On<WeaponWornEvent>()
        .On<EquipmentStatsChangedEvent>();
}

// Sets both the icon and the ring whichever event came. A normalized durability of 0.5 fills half
// of the ring.
void MainWeaponView::Redraw() {
    const auto& equipment = Rules<EquipmentModule>();
    _weaponImage->sprite = LoadIcon(equipment.GetWeaponInfo());
    _imageCircle->fillAmount = equipment.GetMainWeaponDurabilityNormalized();
}

void MoneyShower::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_moneyCount));
    fields.Optional(MT_FIELD(_addMoney));
}

void MoneyShower::OnCreate() {
    // The step event is here for the add button, which `Redraw` shows only once the tutorial is
    // completed.
    _redraw.Watch(this, &MoneyShower::Redraw).On<MoneyChangedEvent>().On<SetStepEvent>();
    // The add button is optional, so the same component also serves as a bare counter. `Redraw`
    // makes the same test.
    if (!_addMoney) return;
    _addMoney->onClick.Add(this, [] {
        SimpleUI::Show<ShopManagerUI>().ShowContent(ShopType::Gold);
        PlayClick();
    });
}

void MoneyShower::Redraw() {
    _moneyCount->SetText(std::to_string(Rules<MoneyModule>().GetMoneyAmount()));
    if (_addMoney) _addMoney->Owner().SetActive(Rules<TutorialModule>().IsTutorialCompleted());
}

void BlackMarksShower::Declare(Fields& fields) { fields.Required(MT_FIELD(_moneyCount)); }

void BlackMarksShower::OnCreate() { _redraw.Watch(this, &BlackMarksShower::Redraw).On<BlackMarksChangedEvent>(); }

void BlackMarksShower::Redraw() { _moneyCount->SetText(std::to_string(Rules<BlackMarkModule>().GetMarksAmount())); }

} // namespace mt
