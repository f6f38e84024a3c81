/*
 * Fetches a promotional banner, shows it and reports what the player does with it. LoadPromo asks
 * the server for a list, picks the placement by id and gets its picture from the cache or the web;
 * Finish then keeps the sprite. ShowPromo is a separate step that puts the loaded banner on
 * screen. While a load runs, _loading holds the object that its requests are sent under, and it is
 * cleared on success or failure.
 */
#include "services/platform/BannerController.h"

#include "engine/base/Random.h"
#include "engine/net/Http.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/render/Texture.h"
#include "engine/ui/Ui.h"
#include "services/BuildSettings.h"
#include "services/SceneNames.h"
#include "services/platform/BannersCache.h"

namespace mt {
namespace {

// The limits are in bytes: 262,144 for the list and 4,194,304 for a picture.
constexpr size_t LongestList = 256 << 10;
constexpr size_t LongestPicture = 4 << 20;
constexpr int64_t MillisecondsFromYearOneTo1970 = 62'135'596'800'000;

Global<bool> firstShow;

bool IsWebAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// Returns the first entry with the id. If there is none it throws, and Fetch, which runs this
// inside its callback, logs that and ends the load.
BannerController::Placement FindPlacement(const Json& list, std::string_view id) {
    for (const Json& item : list.Items()) {
        BannerController::Placement placement;
        Fields fields(item);
        fields.Optional(MT_FIELD(placement.elementId));
        fields.Optional(MT_FIELD(placement.contentUrl));
        fields.Optional(MT_FIELD(placement.clickUrl));
        fields.Optional(MT_FIELD(placement.variantName));
        if (placement.elementId == id) return placement;
    }
    throw Error("there is none for {}", id);
}

} // namespace

void BannerController::Declare(Fields& fields) {
    fields.Required(MT_FIELD(_bannerRoot));
    fields.Required(MT_FIELD(_bannerImage));
    fields.Required(MT_FIELD(_bannerButton));
    fields.Required(MT_FIELD(_closeButton));
}

void BannerController::OnAwake() {
    _bannerButton->onClick.Add(this, &BannerController::Click);
    _closeButton->onClick.Add(this, &BannerController::Close);
}

void BannerController::LoadPromo(std::string_view placementId) {
    const BuildSettings& settings = BuildSettings::Get();
    // Dropped at once, so the old picture cannot be paired with the placement about to be loaded.
    _picture = nullptr;
    if (settings.promoServerUrl.empty()) return;
    _loading = std::make_shared<Tracked>();
    // Ticks of 100 nanoseconds since the year one, 10,000 to the millisecond: Unix time 0 gives
    // 621,355,968,000,000,000.
    const int64_t ticks = (Clock::UnixMilliseconds() + MillisecondsFromYearOneTo1970) * 10'000;
    Fetch(fmt::format("{}/CrossPromo/GetPlacements/?bundleid={}&r={}", settings.promoServerUrl, settings.applicationId,
                      ticks),
          LongestList, [this, id = std::string(placementId)](const std::string& body) {
              _placement = FindPlacement(Json::Parse(body, "placements"), id);
              LoadPicture();
          });
}

// Serves both the list and the picture. An Error thrown by onBody is handled like a failed
// request, so the callbacks can simply throw.
void BannerController::Fetch(std::string url, size_t maxBytes, std::function<void(const std::string&)> onBody) {
    if (!IsWebAddress(url)) {
        Log::Info("No banner: its address is not one of the web");
        return _loading.reset();
    }
    Http::Send(_loading.get(), {.url = std::move(url), .maxBytes = maxBytes},
               [this, onBody = std::move(onBody)](const HttpResponse& response) {
                   try {
                       if (!response.Ok()) throw Error("{}", response.error);
                       onBody(response.body);
                   } catch (const Error& error) {
                       Log::Info("No banner: {}", error.what());
                       _loading.reset();
                   }
               });
}

void BannerController::LoadPicture() {
    // A cache that fails or has no entry leads on to the download below, so a bad cached file does
    // not cost the banner.
    try {
        if (auto cached = BannersCache::Load(_placement.contentUrl)) return Finish(std::move(*cached));
    } catch (const Error& error) {
        Log::Info("Failed to load sprite : {}", error.what());
    }
    Fetch(_placement.contentUrl, LongestPicture,
          [this](const std::string& body) { Finish(BannersCache::Store(_placement.contentUrl, AsBytes(body))); });
}

void BannerController::Finish(Bitmap picture) {
    _picture = Sprite::FromTexture(std::make_shared<Texture>(std::move(picture)));
    _loading.reset();
}

void BannerController::ShowPromo() {
    if (!CanShowPromo()) return;
    // Copied because a later LoadPromo may overwrite _placement while this banner is still open;
    // clicks must go to the one on screen.
    _shown = _placement;
    _bannerImage->sprite = _picture;
    _bannerRoot->SetActive(true);
    PostHttp(Event::Shown);
}

bool BannerController::IsShowing() const { return _bannerRoot->IsActive(); }

// The first call returns true without drawing a number, and sets the flag for all banners. Later,
// a chance of 0.25 lets a draw of 0.1 through and turns 0.6 down.
bool BannerController::ChanceShow(float chance) {
    return !std::exchange(*firstShow, true) || Random::Shared().Value() < chance;
}

// The click is reported even if the address is not one of the web and nothing opens. On the
// privacy policy scene the banner stays up.
void BannerController::Click() {
    PostHttp(Event::Clicked);
    if (IsWebAddress(_shown.clickUrl)) Device::OpenUrl(_shown.clickUrl);
    if (SceneNames::CurrentScene() != SceneNames::PrivacyPolicyScene) Close();
}

void BannerController::Close() { _bannerRoot->SetActive(false); }

void BannerController::PostHttp(Event event) {
    const BuildSettings& settings = BuildSettings::Get();
    const Json data = Json::Object({{"$type", static_cast<int>(event)},
                                    {"bundleId", settings.applicationId},
                                    {"placementId", _shown.elementId},
                                    {"variantName", _shown.variantName}});
    // Sent under the controller itself and not _loading, since the load is over by the time a
    // banner is shown. The outcome is logged and not retried.
    Http::Send(
        this, {.url = settings.promoServerUrl + "/CrossPromo/SendEvent", .json = data.ToText()},
        [](const HttpResponse& response) { Log::Info("Banner event: {}", response.Ok() ? "sent" : response.error); });
}

} // namespace mt
