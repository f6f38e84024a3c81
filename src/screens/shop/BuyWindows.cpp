/*
 * Shows what a pack may hold, sells it, and thins the preview down to the winnings. Present fills
 * the window and builds one cell per possible drop; after the sale, BuyItem calls Roll, which
 * fades the losing cells and gathers the rest, then mails what remains. The lists of cells are
 * shared state: ShowPossibleLoot fills _allObjects, Roll cuts it down, and BuyItem reads it as the
 * prize.
 */
#include "screens/shop/BuyWindows.h"

#include "core/helpers/ListUtils.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/hints/TouchHandlers.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MailStorageModule.h"
#include "screens/purchases/StoreManager.h"
#include "screens/shop/ShopCards.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void ShopDropObject::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_image));
    fields.Required(MT_FIELD(_qualityFrame));
    fields.Required(MT_FIELD(_counter));
    fields.Optional(MT_FIELD(_flySpeed));
}

void ShopDropObject::Init(const DropModule::DropObject& drop) {
    _drop = drop;
    const GameItem& item = Definitions::Item(drop.Id);
    _image->sprite = LoadIcon(item);
    _counter->SetText(std::to_string(drop.Count));
    const std::string_view frame = item.RarityIconName();
    // An item without a rarity icon gets no frame at all, so a reused cell doesn't keep the frame
    // of its former item.
    _qualityFrame->SetEnabled(!frame.empty());
    if (!frame.empty()) _qualityFrame->sprite = LoadIcon(frame);
    if (const Ref<HintTouchHandler> hint = Owner().Get<HintTouchHandler>()) hint->Setup(&item);
}

void ShopDropObject::FadeOut(float delay) {
    StopRoutines();
    Start(Fade(delay));
}

void ShopDropObject::FlyTo(Vec2 target, float delay) {
    StopRoutines();
    Start(Fly(target, delay));
}

Routine ShopDropObject::Fade(float delay) {
    co_await Seconds(delay);
    Rect& rect = Owner().Require<Rect>();
    while (rect.alpha > 0) {
        // Loses 4 units of alpha per second, so a full fade takes a quarter of a second. Clamping
        // lands it exactly on 0, which ends the loop.
        rect.alpha = Clamp01(rect.alpha - 4 * Time::Delta());
        co_await NextFrame();
    }
    Owner().Destroy();
}

Routine ShopDropObject::Fly(Vec2 target, float delay) {
    co_await Seconds(delay);
    Rect& rect = Owner().Require<Rect>();
    while (glm::distance(rect.position, target) > 1) {
        // Covers a share of the remaining distance each frame. With speed 10 and a frame of 0.02 s
        // that is 20%; at the default 100 the share clamps to 1 and the cell arrives in one step.
        // The loop ends within one unit of the target, as easing alone would never quite reach it.
        rect.position = Lerp(rect.position, target, Clamp01(_flySpeed * Time::Delta()));
        co_await NextFrame();
    }
}

void BuyWindowUIBase::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_ribbon));
    fields.Required(MT_FIELD(_chestName));
    fields.Required(MT_FIELD(_chestDescription));
    fields.Required(MT_FIELD(_chestImage));
    fields.Required(MT_FIELD(_cells));
    fields.Required(MT_FIELD(_chestContentObj));
    fields.Required(MT_FIELD(_costText));
    fields.Required(MT_FIELD(_buttonClose));
    fields.Required(MT_FIELD(_buyButton));
    fields.Required(MT_FIELD(_okButton));
}

void BuyWindowUIBase::Present(const ShopResource& card, ShopRibbon ribbon) {
    // Set before ShowPossibleLoot, which reads it. Only the address is kept, so the card must
    // outlive its use by this window.
    _card = &card;
    ShowWindow();
    _ribbon->Show(ribbon);
    _chestName->SetText(Localize(card.GetNameKey()));
    _chestDescription->SetText(Localize(card.GetMasterpackDescriptionKey()));
    _chestImage->sprite = LoadShopSprite(card.ImageName);
    _costText->SetText(card.Ads ? Localize("Watch_ad") : StoreManager::PriceOf(card.InappID));
    _buttonClose->onClick.Set(this, &PopUp::DisableWindow);
    ShowPossibleLoot();
}

// Centred rows, as many as it takes.
Vec2 BuyWindowUIBase::PlaceOf(size_t index, size_t count) const {
    // The area must be at least one pitch wide, or there would be zero columns to divide by.
    // Example: width 640 gives 5 columns, so 7 cells take 2 rows. Index 0 lands at (-256, 64);
    // index 6 is the second of 2 cells in the last row and lands at (64, -64).
    constexpr float Pitch = 128;
    const auto columns = static_cast<size_t>(_cells->Size().x / Pitch);
    const size_t row = index / columns, rows = (count + columns - 1) / columns;
    const size_t inRow = std::min(columns, count - row * columns);
    return Vec2(static_cast<float>(index % columns) - static_cast<float>(inRow - 1) / 2,
                static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) *
           Pitch;
}

void BuyWindowUIBase::ShowPossibleLoot() {
    _allObjects.clear();
    _fadeObjects.clear();
    Drops drops;
    for (const std::string& id : _card->DropId)
        std::ranges::copy(Rules<DropModule>().GetAllPossibleDrop(id), std::back_inserter(drops));
    SortByRarity(drops, 1);
    _loot.Show(Ref<Node>(_cells->Owner()), _chestContentObj, drops, [&](ShopDropObject& cell, const auto& drop) {
        // Undoes the last roll: a cell that faded or flew comes back as new.
        cell.StopRoutines();
        Rect& rect = cell.Owner().Require<Rect>();
        rect.alpha = 1;
        // The list grows by one with each cell, so its size is the index of the cell being placed.
        rect.position = PlaceOf(_allObjects.size(), drops.size());
        cell.Init(drop);
        _allObjects.emplace_back(cell);
    });
    // Kept apart because Roll shrinks the list, while the winners must gather at places computed
    // from the full preview.
    _previewCount = _allObjects.size();
}

// Losers leave one by one, then winners move. With 3 losers and 2 winners the fades start at 0.5,
// 1.0 and 1.5 s, the flights at 2.0 and 2.2 s, and 2.4 is returned. When everything is won, no
// cell moves and the result is 0.5.
float BuyWindowUIBase::Roll(bool winsAll) {
    const DropResult roll = Rules<DropModule>().GetDrop(_card->DropId.at(0));
    float delay = 0.5f;
    SomeUtils::RandomChilds(_allObjects);
    if (winsAll) return delay;

    // Walks a copy, because losing cells are erased from the list inside the loop.
    for (const Ref<ShopDropObject>& cell : std::vector(_allObjects)) {
        if (std::ranges::count(roll.Items, cell->Drop().Id, &DropResultItem::ID) > 0) continue;
        cell->FadeOut(delay);
        delay += 0.5f;
        _fadeObjects.push_back(cell);
        std::erase(_allObjects, cell);
    }
    for (size_t i = 0; i < _allObjects.size(); ++i, delay += 0.2f) _allObjects[i]->FlyTo(PlaceholderOf(i), delay);
    return delay;
}

void BuyWindowUI::Show(const ShopResource& card, std::function<void()> endAction) {
    Present(card, card.SpecialOffer);
    _buttonClose->Owner().SetActive(true);
    _buyButton->Owner().SetActive(true);
    _okButton->Owner().SetActive(false);
    _okButton->onClick.Set(this, &PopUp::DisableWindow);
    _buyButton->onClick.Set(this, [this, endAction] {
        // Ignores a click that arrives when the window is no longer showing.
        if (!IsShowing()) return;
        Sell(*_card, [this, endAction] {
            BuyItem();
            endAction();
        });
    });
}

void BuyWindowUI::BuyItem() {
    // Must run before the mailing loop, which takes whatever cells are left as the prize. The
    // items are mailed at once, without waiting for the animation.
    const float delay = Roll(_card->DropAll);
    for (const Ref<ShopDropObject>& cell : _allObjects)
        Rules<MailStorageModule>().AddItem(cell->Drop().Id, cell->Drop().Count, _card->id, false,
                                           MailStorageModule::Forever);
    Start(ShowFinalUI(delay));
}

Routine BuyWindowUI::ShowFinalUI(float delay) {
    // Hidden before the wait, so the pack can't be bought again while the cells are still moving.
    // OK appears only after the delay that Roll returned.
    _buttonClose->Owner().SetActive(false);
    _buyButton->Owner().SetActive(false);
    co_await Seconds(delay);
    _okButton->Owner().SetActive(true);
    _chestDescription->SetText(Localize("youGet_key"));
}

} // namespace mt
