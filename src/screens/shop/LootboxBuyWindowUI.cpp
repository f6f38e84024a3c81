/*
 * Runs the loot box window as a set of states: Enter shows the buttons that fit a state and
 * rewrites the counters. A purchase or an arrival from the mail leads to FirstRoll. Open and
 * Reroll both pass through RollLoot into Rolling, and ShowFinalUI ends in OtherRoll while boxes
 * remain, or in TakeAll when none do. Unopened boxes and rolled items both live in the mail
 * storage, so BoxesLeft reads it afresh on each call. _lootboxDrop remembers the latest roll until
 * Reroll takes it back or ReportKept reports it.
 */
#include "screens/shop/LootboxBuyWindowUI.h"

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/Icons.h"
#include "kit/SimpleUI.h"
#include "rules/design/Definitions.h"
#include "rules/economy/MailStorageModule.h"
#include "rules/economy/MoneyModule.h"
#include "screens/shop/OfferTiles.h"
#include "screens/shop/ShopManagerUI.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"

namespace mt {

void LootboxBuyWindowUI::Declare(Fields& fields) {
    BuyWindowUIBase::Declare(fields);
    fields.Required(MT_FIELD(_lootboxShopUI));
    fields.Required(MT_FIELD(_openButoon));
    fields.Required(MT_FIELD(_rerollButton));
    fields.Required(MT_FIELD(_skipButton));
    fields.Required(MT_FIELD(_counterOfChests));
    fields.Required(MT_FIELD(_rerollCostText));
    fields.Required(MT_FIELD(_rerollTimes));
}

void LootboxBuyWindowUI::OnCreate() {
    // Clicks count only while the window is showing, so one that lands at another moment starts no
    // roll or purchase.
    const auto wire = [this](Button& button, void (LootboxBuyWindowUI::*action)()) {
        button.onClick.Add(this, [this, action] {
            if (IsShowing()) (this->*action)();
        });
    };
    wire(*_buyButton, &LootboxBuyWindowUI::ChooseCount);
    wire(*_openButoon, &LootboxBuyWindowUI::Open);
    wire(*_rerollButton, &LootboxBuyWindowUI::Reroll);
    wire(*_skipButton, &LootboxBuyWindowUI::SkipRoll);
    _okButton->onClick.Add(this, &PopUp::DisableWindow);
}

void LootboxBuyWindowUI::OnDisable() {
    BuyWindowUIBase::OnDisable();
    // With the window gone the last roll can no longer be rerolled, so it is settled here.
    ReportKept();
}

void LootboxBuyWindowUI::Show(const ShopResource& card, std::function<void()>) {
    Begin(card, card.SpecialOffer, State::Buy);
}

void LootboxBuyWindowUI::OpenFromMail(const ShopResource& card) { Begin(card, ShopRibbon::None, State::FirstRoll); }

void LootboxBuyWindowUI::Begin(const ShopResource& card, ShopRibbon ribbon, State state) {
    // Set before Enter, which reads the reroll limits and the box's id from it.
    _currentLootboxConfig = &Definitions::Require<LootboxConfig>(card.id);
    Present(card, ribbon);
    Enter(state);
}

int LootboxBuyWindowUI::BoxesLeft() const {
    return Rules<MailStorageModule>().GetItemCountByID(_currentLootboxConfig->ResID);
}

int LootboxBuyWindowUI::RerollCost() const {
    const std::vector<int>& costs = _currentLootboxConfig->RerollCosts;
    // Each reroll moves one step along the costs, and the last cost then repeats: with 10, 20 and
    // 50, a counter of 1 gives 20 and a counter of 7 gives 50. An empty list means a free reroll,
    // and is tested first because size() - 1 would wrap around.
    return costs.empty() ? 0 : costs[std::min(static_cast<size_t>(_rerollCounter), costs.size() - 1)];
}

void LootboxBuyWindowUI::Enter(State state) {
    const int rerollsLeft = _currentLootboxConfig->RerollCount - _rerollCounter;
    // None turns off all the buttons below, so SkipRoll cannot be pressed again before ShowFinalUI
    // moves on.
    _buttonClose->Owner().SetActive(state != State::Rolling && state != State::None);
    _buyButton->Owner().SetActive(state == State::Buy);
    _openButoon->Owner().SetActive(state == State::FirstRoll || state == State::OtherRoll);
    _rerollButton->Owner().SetActive((state == State::OtherRoll || state == State::TakeAll) && rerollsLeft > 0);
    _okButton->Owner().SetActive(state == State::TakeAll);
    _skipButton->Owner().SetActive(state == State::Rolling);
    _rerollTimes->SetText(fmt::format("{} : {}", Localize("left_key"), rerollsLeft));
    _counterOfChests->SetText(fmt::format("{} : {}", Localize("lootbox_left_key"), BoxesLeft()));
    _rerollCostText->SetText(std::to_string(RerollCost()));
}

void LootboxBuyWindowUI::ChooseCount() {
    std::vector<OfferTiles::Tile> tiles;
    // Several configs may share the card's id, each with its own count and store product, and each
    // becomes one tile.
    for (const LootboxConfig& box : Definitions::GetAll<LootboxConfig>()) {
        if (box.Id != _card->id) continue;
        const auto grant = [this, &box] {
            // The boxes go in before Enter, whose counter text reads them back from the mail.
            Rules<MailStorageModule>().AddLootbox(box.ResID, box.Counter, "LootboxFromShop", true,
                                                  MailStorageModule::Forever);
            AnalManager::LootboxGet("Shop", box.Id, box.Counter, BoxesLeft());
            _lootboxShopUI->DisableWindow();
            Enter(State::FirstRoll);
            CountPurchase(*_card);
        };
        tiles.push_back({box.InappID, LoadIcon(box.ResID + "_icon"), box.Counter,
                         [&box, grant] { SimpleUI::GetOrCreate<ShopManagerUI>().Purchase(box.InappID, grant); }});
    }
    _lootboxShopUI->Begin(Localize(_card->GetNameKey()), Localize("choose_lootbox_count_key"), tiles);
}

void LootboxBuyWindowUI::Open() {
    // Closes the account of the previous box first, since a later Reroll takes back whatever
    // _lootboxDrop holds.
    ReportKept();
    _rerollCounter = 0;
    Rules<MailStorageModule>().RemoveItem(_currentLootboxConfig->ResID, 1);
    RollLoot(1, 0);
}

void LootboxBuyWindowUI::Reroll() {
    // Read before the counter moves on to the next price. If the money cannot be spent, the roll
    // stays as it was.
    const int cost = RerollCost();
    if (!Rules<MoneyModule>().SpendMoney(cost)) return;
    auto& mail = Rules<MailStorageModule>();
    // Coins and black marks were credited at once, and stay.
    for (const auto& drop : _lootboxDrop)
        if (mail.GetItemCountByID(drop.Id) > 0) mail.RemoveItem(drop.Id, drop.Count);
    _lootboxDrop.clear();
    ++_rerollCounter;
    // The first opening is number 1, so the first reroll is number 2.
    RollLoot(_rerollCounter + 1, cost);
    AnalManager::InAppPurchase(_currentLootboxConfig->ResID, "lootboxReroll", 1, cost, "Coin");
}

void LootboxBuyWindowUI::RollLoot(int openCounter, int openCost) {
    ShowPossibleLoot();
    const float delay = Roll(false);
    ItemCounts won;
    // The loot is stored now, ahead of the animation, so skipping changes only what is seen.
    for (const Ref<ShopDropObject>& cell : _allObjects) {
        const auto& drop = _lootboxDrop.emplace_back(cell->Drop());
        won[drop.Id] = drop.Count;
        Rules<MailStorageModule>().AddItem(drop.Id, drop.Count, _card->id, true, MailStorageModule::Forever);
    }
    Enter(State::Rolling);
    Start(ShowFinalUI(delay));
    AnalManager::LootboxOpen(_currentLootboxConfig->ResID, openCounter, openCost, won);
}

void LootboxBuyWindowUI::SkipRoll() {
    Enter(State::None);
    for (const Ref<ShopDropObject>& cell : _fadeObjects)
        if (cell) cell->FadeOut(0);
    for (size_t i = 0; i < _allObjects.size(); ++i) _allObjects[i]->FlyTo(PlaceholderOf(i), 0);
    // Ends the wait that RollLoot started. It comes before the new Start, so that only the
    // one-second wait is left running.
    StopRoutines();
    Start(ShowFinalUI(1));
}

void LootboxBuyWindowUI::ReportKept() {
    for (const auto& drop : _lootboxDrop)
        AnalManager::MailboxLootboxReward(_currentLootboxConfig->ResID, drop.Id, drop.Count);
    // Emptying the list lets both Open and OnDisable call this without reporting a drop twice.
    _lootboxDrop.clear();
}

Routine LootboxBuyWindowUI::ShowFinalUI(float delay) {
    co_await Seconds(delay);
    // The opened box has already left the mail, so opening the last one gives TakeAll.
    Enter(BoxesLeft() > 0 ? State::OtherRoll : State::TakeAll);
    _chestDescription->SetText(Localize("youGet_key"));
}

} // namespace mt
