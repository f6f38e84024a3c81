#include "host/TokenManager.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ProtectedStore.h"
#include "engine/platform/Secrets.h"
#include "services/analytics/AnalManager.h"

namespace mt {
namespace {

constexpr std::string_view NetworkToken = "NetworkToken";

// A token that cannot be stored costs only another registration, so the store's failures stop nothing.

std::string LoadToken() {
    if (!Preferences::Has(NetworkToken)) return ProtectedStore::Get(NetworkToken).value_or("");
    // An earlier installation kept it in the clear.
    std::string token = ProtectedStore::Get(NetworkToken).value_or(Preferences::GetText(NetworkToken));
    Guarded([&] {
        ProtectedStore::Set(NetworkToken, token);
        Preferences::Remove(NetworkToken);
    });
    return token;
}

Global<std::string> heldToken(LoadToken);

} // namespace

const std::string& TokenManager::Token() { return *heldToken; }

void TokenManager::SetToken(std::string token) {
    *heldToken = std::move(token);
    Guarded([] { ProtectedStore::Set(NetworkToken, Token()); });
    AnalManager::TokenInfo(PublicId());
}

void TokenManager::Reset() {
    Token();
    Guarded([] { ProtectedStore::Remove(NetworkToken); });
}

std::string TokenManager::PublicId() { return Token().empty() ? "" : Secrets::ShortId(Token()); }

} // namespace mt
