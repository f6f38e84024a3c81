#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/Forward.h"

namespace mt {

enum class VideoReward { Coin, Energy, Shop, Resurect };

/// Shows rewarded videos, and grants what they were watched for. The videos are local, and so always ready.
class AdsManager : public SingletonTrellact<AdsManager> {
public:
    using Action = std::function<void()>;

    /// Needs the game server. The action is the grant of a `Shop` video.
    void ShowRewardedAd(VideoReward rewardType, const Action& afterAction = {});
    /// The action runs whether the video is watched or skipped.
    void ShowAdForRespawn(Action afterAction);

private:
    static constexpr int EnergyRewardCount = 15;
    static constexpr int CoinRewardCount = 5;
};

/// What plays as a video: a picture that stays for a few seconds, unless it is skipped.
class VideoOverlay : public Component {
public:
    void Declare(Fields& fields) override;
    /// Ignored while another is playing.
    void Play(std::function<void(bool finished)> result);

private:
    void OnFrame() override;
    void End(bool finished);

    Ref<Image> _progress;
    Ref<Button> _skipButton;
    float _duration = 5;
    float _played = 0;
    std::function<void(bool)> _result;
};

} // namespace mt
