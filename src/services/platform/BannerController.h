#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/Forward.h"

namespace mt {

class Bitmap;

/// Shows the maker's banners, at launch and after a death. Whatever goes wrong, there is no banner and the game goes
/// on.
class BannerController : public SingletonTrellact<BannerController> {
public:
    static constexpr bool MadeFromTemplate = true;

    /// What the promotion server wants shown at one moment of the game.
    struct Placement {
        std::string elementId, contentUrl, clickUrl, variantName;
    };

    static constexpr std::string_view GameLaunch = "Game_launch";
    static constexpr std::string_view PlayerDeath = "Player_death";

    void Declare(Fields& fields) override;

    /// Fetches the placement and its picture, in place of any earlier one.
    void LoadPromo(std::string_view placementId);
    bool IsLoading() const { return _loading != nullptr; }
    bool CanShowPromo() const { return _picture != nullptr; }
    void ShowPromo();
    bool IsShowing() const;
    /// Always true the first time in a run.
    static bool ChanceShow(float chance);

private:
    enum class Event { Clicked, Shown };

    void OnAwake() override;
    void Fetch(std::string url, size_t maxBytes, std::function<void(const std::string& body)> onBody);
    void LoadPicture();
    void Finish(Bitmap picture);
    void Click();
    void Close();
    void PostHttp(Event event);

    Ref<Node> _bannerRoot;
    Ref<Image> _bannerImage;
    Ref<Button> _bannerButton, _closeButton;
    /// Owns the requests of the load that is under way, so that those of an earlier one go unanswered.
    std::shared_ptr<Tracked> _loading;
    Placement _placement, _shown;
    SpritePtr _picture;
};

} // namespace mt
