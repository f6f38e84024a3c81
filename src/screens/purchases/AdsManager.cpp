#include "screens/purchases/AdsManager.h"

#include <utility>

#include "engine/ui/Ui.h"
#include "host/Game.h"
#include "host/NetworkManager.h"
#include "host/TessarySharedLogic.h"
#include "kit/SimpleUI.h"
#include "kit/dialogs/NoInternetDialog.h"
#include "rules/economy/MoneyModule.h"
#include "rules/player/EnergyModule.h"
#include "services/analytics/AnalManager.h"

namespace mt {

void AdsManager::ShowRewardedAd(VideoReward rewardType, const Action& afterAction) {
    // The retry runs the whole method again, connection check included. The lambda copies
    // afterAction, which is a reference here and could be gone by the time the dialog answers.
    if (TessarySharedLogic::Instance()->GetConnectionState() != ServerConnectionState::Connected)
        return NoInternetDialog::Show([=] { Instance()->ShowRewardedAd(rewardType, afterAction); });

    SimpleUI::GetOrCreate<VideoOverlay>().Play([=](bool finished) {
        if (!finished) return;
        if (rewardType == VideoReward::Coin) {
            Rules<MoneyModule>().AddMoney(CoinRewardCount);
        } else if (rewardType == VideoReward::Energy) {
            Rules<EnergyModule>().AddEnergyReward(EnergyRewardCount);
            AnalManager::AdShowForEnergy();
            AnalManager::OnFastTravelForAds(EnergyRewardCount, Rules<EnergyModule>().GetCurrentEnergy());
        } else if (rewardType == VideoReward::Shop && afterAction) {
            // Only a Shop video runs the action; Coin and Energy ignore it, and Resurect grants
            // nothing here.
            afterAction();
        }
    });
}

void AdsManager::ShowAdForRespawn(Action afterAction) {
    SimpleUI::GetOrCreate<VideoOverlay>().Play([afterAction = std::move(afterAction)](bool finished) {
        finished ? AnalManager::AdDeathFinished() : AnalManager::AdDeathSkipped();
        if (afterAction) afterAction();
    });
}

void VideoOverlay::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_progress));
    fields.Required(MT_FIELD(_skipButton));
    fields.Optional(MT_FIELD(_duration));
}

void VideoOverlay::Play(std::function<void(bool)> result) {
    // A refused call drops its result without calling it.
    if (IsLive()) return;
    _result = std::move(result);
    _played = _progress->fillAmount = 0;
    _skipButton->onClick.Set(this, [this] { End(false); });
    SimpleUI::Show<VideoOverlay>();
}

void VideoOverlay::OnFrame() {
    // Unscaled time keeps the video running while game time is stopped. After 2 of 5 seconds the
    // bar stands at 0.4.
    _played += Time::UnscaledDelta();
    _progress->fillAmount = Clamp01(_played / _duration);
    if (_played >= _duration) End(true);
}

// The overlay is hidden and _result emptied before the call, so the callback may start another
// video at once and no result is delivered twice.
void VideoOverlay::End(bool finished) {
    Owner().SetActive(false);
    if (const auto result = std::exchange(_result, {})) result(finished);
}

} // namespace mt
