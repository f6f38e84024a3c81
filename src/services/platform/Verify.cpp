/*
 * Fetches a JSON list of servers and app versions, keeps it in _verifiServers and answers lookups
 * from it. StartVerify sends the request, and its response goes to Accept or Fail, which tell the
 * outcome through OnJsonLoaded. ServerListView listens to that signal while it is enabled and
 * draws the list through the same public accessors as other callers. Those accessors throw until a
 * list has been accepted. The functions at the end only put addresses together as text.
 */
#include "services/platform/Verify.h"

#include <fmt/ranges.h>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/net/Http.h"
#include "services/BuildSettings.h"
#include "services/localization/GameLocalization.h"

namespace mt {

// Unlike content, the list may hold keys that this build does not know, so its records are not read through `Declare`.

static void Read(const Json& json, JsonCollection& server) {
    Fields fields(json);
    fields.Optional(MT_FIELD(server.IPAdress));
    fields.Optional(MT_FIELD(server.Port));
}

static void Read(const Json& json, VerifyDictionary& service) { Fields(json).Optional(MT_FIELD(service.JsonDict)); }

static void Read(const Json& json, AppVersions& versions) {
    Fields fields(json);
    fields.Optional(MT_FIELD(versions.Current));
    fields.Optional(MT_FIELD(versions.Update));
    fields.Optional(MT_FIELD(versions.UpdateUrl));
    fields.Optional(MT_FIELD(versions.EMail));
    fields.Optional(MT_FIELD(versions.VkUrl));
    fields.Optional(MT_FIELD(versions.FacebookUrl));
}

static void Read(const Json& json, PlatfromCollection& platforms) {
    Fields fields(json);
    fields.Optional(MT_FIELD(platforms.Android));
    fields.Optional(MT_FIELD(platforms.iOS));
}

static void Read(const Json& json, VerifyServers& list) {
    Fields fields(json);
    fields.Optional(MT_FIELD(list.Servers));
    fields.Optional(MT_FIELD(list.Versions));
}

void Verify::StartVerify() {
    const std::string& host = BuildSettings::Get().configServerUrl;
    if (host.empty()) {
        Log::Info("No server list: no address is configured for it");
        // Listeners hear of this failure before StartVerify returns, so they must be added before
        // the call to catch it.
        return OnJsonLoaded->RaiseGuarded(false);
    }
    // The path brings its own slash, so the configured address should end without one.
    Http::Send(this, {.url = host + "/RaftConfig"},
               [this](const HttpResponse& response) { response.Ok() ? Accept(response.body) : Fail(response.error); });
}

void Verify::Accept(std::string_view body) {
    try {
        // Parsing finishes before the assignment, so a malformed body throws with the earlier list
        // still in place. The list and the flag are both set before the signal, because
        // ServerListView::Redraw reads them as soon as it is called.
        _verifiServers = Parse<VerifyServers>(Json::Parse(body, "RaftConfig"));
        JsonLoaded = true;
        Log::Info("OnJsonLoaded");
        OnJsonLoaded->Raise(true);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void Verify::Fail(std::string_view reason) {
    Log::Warning("Failed to load the server list: {}", reason);
    OnJsonLoaded->RaiseGuarded(false);
}

const VerifyServers& Verify::Document() const {
    if (!_verifiServers) throw Error("the server list is not loaded");
    return *_verifiServers;
}

// Looks up the service, then the rank within it. Both are checked before at(), so that a gap gives
// an Error naming the two, which Redraw catches for each line. The reference points into
// _verifiServers, so copy what must outlast the next successful fetch.
const JsonCollection& Verify::Server(const std::string& service, const std::string& rank) const {
    const auto entry = Document().Servers.find(service);
    if (entry == Document().Servers.end() || !entry->second.JsonDict.contains(rank))
        throw Error("the server list has no {} server for {}", rank, service);
    return entry->second.JsonDict.at(rank);
}

// The fetch may have ended before this view was enabled, and its signal is not repeated. The view
// therefore works out the present state itself: no address, still loading, or loaded.
void ServerListView::OnEnable() {
    Verify::OnJsonLoaded->Add(this, &ServerListView::Redraw);
    if (BuildSettings::Get().configServerUrl.empty())
        Redraw(false);
    else if (!Verify::Instance()->JsonLoaded)
        _status->SetKey("server_list_loading");
    else
        Redraw(true);
}

// The argument decides only the status line. The entries depend on JsonLoaded, so after a failed
// second fetch the status tells of the failure above the entries of the earlier list.
void ServerListView::Redraw(bool loaded) {
    const std::string& address = BuildSettings::Get().configServerUrl;
    _status->SetKey(loaded ? "server_list_loaded" : address.empty() ? "server_list_no_address" : "server_list_failed");
    std::string lines = address.empty() ? Localize("server_list_set_address")
                                        : Localize("server_list_address", address + "/RaftConfig");

    // A failed fetch keeps the list that came before.
    const Ref<Verify> verify = Verify::Instance();
    if (!verify->JsonLoaded) return _entries->SetText(lines);
    using Accessor = const JsonCollection& (Verify::*)() const;
    static constexpr std::pair<const char*, Accessor> Servers[] = {
        {"MultiplayerServer, Primary", &Verify::PrimaryMultiplayerServer},
        {"MultiplayerServer, Secondary", &Verify::SecondaryMultiplayerServer},
        {"Ratings, Primary", &Verify::PrimaryRatingServer},
        {"Ratings, Secondary", &Verify::SecondaryRatingServer},
        {"Bundles, Primary", &Verify::PrimaryBundleServer},
        {"Bundles, Secondary", &Verify::SecondaryBundleServer},
    };
    lines += "\n";
    for (const auto& [name, accessor] : Servers) {
        // Starts as the text for a missing server and is replaced only if the accessor returns, so
        // an Error for one service leaves the other lines intact.
        std::string entry = Localize("server_list_missing");
        try {
            const JsonCollection& server = (verify.Get()->*accessor)();
            entry = fmt::format("{}:{}", server.IPAdress, server.Port);
        } catch (const Error&) {
            // The list need not name every service.
        }
        lines += fmt::format("\n{}: {}", name, entry);
    }
    const AppVersions& android = verify->SupportedAppVersions();
    // The numbers are joined with dots: {1, 4, 2} is shown as 1.4.2, and an empty list as nothing.
    lines += "\n" + Localize("server_list_versions", fmt::format("{}", fmt::join(android.Current, ".")),
                             fmt::format("{}", fmt::join(android.Update, ".")));
    _entries->SetText(lines);
}

std::string WebLoadingConstants::GetServerIP(std::string_view ip, std::string_view port) {
    return fmt::format("http://{}:{}", ip, port);
}

std::string WebLoadingConstants::GetLoadFileURL(std::string_view serverIP, std::string_view path) {
    // The two parts are joined with no slash between them, so the path must begin with one. Format
    // runs on the joined text, so "/a{{0}}" ends as "/a{0}".
    return Format(fmt::format("{}{}", serverIP, path));
}

} // namespace mt
