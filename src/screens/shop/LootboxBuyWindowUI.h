#pragma once

#include "screens/shop/BuyWindows.h"

namespace mt {

class OfferTiles;

/// Sells loot boxes and opens them. A roll goes to the inbox at once, and a reroll takes it back.
class LootboxBuyWindowUI : public BuyWindowUIBase {
public:
    void Declare(Fields& fields) override;
    void Show(const ShopResource& card, std::function<void()> endAction) override;
    void OpenFromMail(const ShopResource& card);

private:
    enum class State { Buy, FirstRoll, OtherRoll, TakeAll, Rolling, None };

    void OnCreate() override;
    void OnDisable() override;
    void Begin(const ShopResource& card, ShopRibbon ribbon, State state);
    void Enter(State state);
    void ChooseCount();
    void Open();
    void Reroll();
    void RollLoot(int openCounter, int openCost);
    void SkipRoll();
    void ReportKept();
    Routine ShowFinalUI(float delay);
    int BoxesLeft() const;
    int RerollCost() const;

    Ref<OfferTiles> _lootboxShopUI;
    Ref<Button> _openButoon, _rerollButton, _skipButton;
    Ref<Label> _counterOfChests, _rerollCostText, _rerollTimes;
    const LootboxConfig* _currentLootboxConfig = nullptr;
    Drops _lootboxDrop;
    int _rerollCounter = 0;
};

} // namespace mt
