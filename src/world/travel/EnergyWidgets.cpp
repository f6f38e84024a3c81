/*
 * Shows the player's energy and offers a refill for money or for a video. The counter polls the
 * energy rules on a timer and keeps no copy of its own. The window opens through its static Show,
 * which also tints the video button. That tint is set once per opening, so Watch asks the rules
 * again when it is pressed.
 */
#include "world/travel/EnergyWidgets.h"

#include "engine/base/Text.h"
#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/YesNoDialog.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/EnergyModule.h"
#include "screens/purchases/AdsManager.h"
#include "services/analytics/AnalManager.h"
#include "services/localization/GameLocalization.h"
#include "world/travel/StartTripUI.h"

namespace mt {

void EnergyUI::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_counter));
    fields.Required(MT_FIELD(_timeLeft));
    fields.Required(MT_FIELD(_fillImage));
}

void EnergyUI::OnStart() {
    Every(0.1f, [this] { Redraw(); });
}

void EnergyUI::Redraw() {
    auto& energy = Rules<EnergyModule>();
    const int current = energy.GetCurrentEnergy(), maximum = energy.GetMaxEnergy();
    const int wait = energy.GetTimeTillNextEnergy();
    // The wait is in seconds: 125 reads as 02:05.
    _timeLeft->SetText(Format("{0:00}:{1:00}", wait / 60 % 60, wait % 60));
    _timeLeft->SetEnabled(current < maximum);
    // Energy above the maximum still draws a full bar: 12 of 10 gives 1.2, clamped to 1, while the
    // counter reads 12/10.
    _fillImage->fillAmount = Clamp01(static_cast<float>(current) / static_cast<float>(maximum));
    _counter->SetText(Format("{0}/{1}", current, maximum));
}

void EnergyRecovery::Declare(Fields& fields) {
    PopUp::Declare(fields);
    fields.Required(MT_FIELD(_buyButton));
    fields.Required(MT_FIELD(_watchAdButton));
    fields.Required(MT_FIELD(_watchAdButtonActiveIndicator));
    fields.Required(MT_FIELD(_priceText));
    fields.Required(MT_FIELD(_modalBlockerButton));
    fields.Required(MT_FIELD(_closeButton));
}

void EnergyRecovery::OnCreate() {
    _priceText->SetText(std::to_string(Price));
    _buyButton->onClick.Add(this, &EnergyRecovery::Buy);
    _watchAdButton->onClick.Add(this, &EnergyRecovery::Watch);
    _modalBlockerButton->onClick.Add(this, &PopUp::DisableWindow);
    _closeButton->onClick.Add(this, &PopUp::DisableWindow);
}

void EnergyRecovery::Show() {
    auto& window = SimpleUI::PutOnTop<EnergyRecovery>();
    window.ShowWindow();
    window._watchAdButtonActiveIndicator->State(Rules<EnergyModule>().CanGetBuyEnergyReward());
}

// With no reward left the window stays open behind the dialog, so buying is still possible.
// Otherwise it closes as soon as the video has been asked for, without waiting for the outcome.
void EnergyRecovery::Watch() {
    if (!IsShowing()) return;
    if (!Rules<EnergyModule>().CanGetBuyEnergyReward())
        return YesNoDialog::Show(Localize("ended_ad_energy_title"), Localize("ended_ad_energy_descr"),
                                 Localize("ok_key"));
    AdsManager::Instance()->ShowRewardedAd(VideoReward::Energy);
    DisableWindow();
}

// SpendMoney stands last in the test because it takes the money: a hidden window or full energy
// ends the test before anything is spent. If the payment fails, no energy is given and the window
// stays open.
void EnergyRecovery::Buy() {
    auto& energy = Rules<EnergyModule>();
    // Full, there is nothing to pay for.
    if (!IsShowing() || energy.GetCurrentEnergy() >= energy.GetMaxEnergy() || !Rules<MoneyModule>().SpendMoney(Price))
        return;
    energy.BuyEnergy(energy.GetMaxEnergy());
    AnalManager::InAppPurchase("EnergyReplenish", "energy", 1, Price, "Coin");
    AnalManager::OnFastTravelForMoney(energy.GetMaxEnergy() - energy.GetCurrentEnergy(), energy.GetCurrentEnergy());
    DisableWindow();
}

} // namespace mt
