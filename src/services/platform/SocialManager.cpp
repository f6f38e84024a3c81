/*
 * Gives the game one current account, which is a LocalProfile until Use puts another network in
 * its place. Being signed in means no more than having a non-empty _id: Authenticate fills it,
 * SignOut clears it, and the name depends on it.
 */
#include "services/platform/SocialManager.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/platform/ProtectedStore.h"
#include "engine/platform/Secrets.h"
#include "services/localization/GameLocalization.h"

namespace mt {
namespace {

/// An account that exists only in the data folder: a second place to keep a game.
class LocalProfile : public ISocialNetwork {
public:
    // The id is made once and stored, so signing out and in again returns to the same account. The
    // callback runs before this method returns.
    void Authenticate(std::function<void(bool)> successCallback) override {
        constexpr std::string_view key = "LocalProfileId";
        Guarded([&] {
            if (!ProtectedStore::Get(key)) ProtectedStore::Set(key, Secrets::RandomHex(16));
            _id = ProtectedStore::Get(key).value_or("");
        });
        successCallback(IsAuthenticated());
    }

    void SignOut() override { _id.clear(); }
    bool IsAuthenticated() const override { return !_id.empty(); }
    std::string GetId() const override { return _id; }
    std::string GetUserName() const override { return IsAuthenticated() ? Localize("local_profile_key") : ""; }
    std::string GetAvatarUrl() const override { return {}; }

private:
    std::string _id;
};

Global<std::shared_ptr<ISocialNetwork>> client([]() -> std::shared_ptr<ISocialNetwork> {
    return std::make_shared<LocalProfile>();
});

} // namespace

ISocialNetwork& SocialManager::ISocial() { return **client; }
// The network must not be null, since ISocial dereferences it. A reference taken from ISocial
// earlier should not be kept across this call.
void SocialManager::Use(std::shared_ptr<ISocialNetwork> network) { *client = std::move(network); }

} // namespace mt
