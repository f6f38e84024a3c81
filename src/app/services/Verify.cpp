/*
 * Fetches the server list as JSON, keeps it parsed and answers lookups in it. `StartVerify` sends
 * the request, whose answer goes to `Accept` or `Fail`, and listeners learn the outcome through
 * `OnJsonLoaded`. The `Read` overloads mirror the nesting of the document, from the whole list
 * down to a single server. `Document` and `Server` throw until a list has been loaded.
 */
#include "app/services/Verify.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/net/Http.h"

namespace mt {

// Unlike content, the list may hold keys that this build does not know, so its records are not read through `Declare`.

static void Read(const Json& json, JsonCollection& server) {
    // Keys are optional here and in the overloads below, so a missing one leaves its member as it
    // was instead of failing the whole list.
    Fields fields(json);
    fields.Optional("IPAdress", server.IPAdress);
    fields.Optional("Port", server.Port);
}

static void Read(const Json& json, VerifyDictionary& service) { Fields(json).Optional("JsonDict", service.JsonDict); }

static void Read(const Json& json, AppVersions& versions) {
    Fields fields(json);
    fields.Optional("Current", versions.Current);
    fields.Optional("Update", versions.Update);
    fields.Optional("UpdateUrl", versions.UpdateUrl);
    fields.Optional("EMail", versions.EMail);
    fields.Optional("VkUrl", versions.VkUrl);
    fields.Optional("FacebookUrl", versions.FacebookUrl);
}

static void Read(const Json& json, PlatfromCollection& platforms) {
    Fields fields(json);
    fields.Optional("Android", platforms.Android);
    fields.Optional("iOS", platforms.iOS);
}

static void Read(const Json& json, VerifyServers& list) {
    Fields fields(json);
    fields.Optional("Servers", list.Servers);
    fields.Optional("Versions", list.Versions);
}

void Verify::StartVerify() {
    // Without a host the failure is raised before this call returns, so listeners have to
    // subscribe before calling it.
    if (configHost.empty()) return OnJsonLoaded->RaiseGuarded(false);
    Http::Send(this, {.url = configHost + "/RaftConfig"},
               [this](const HttpResponse& response) { response.Ok() ? Accept(response.body) : Fail(response.error); });
}

void Verify::Accept(std::string_view body) {
    try {
        // Stored before the event is raised, so that listeners can call `Server` from their
        // handlers. A body that does not parse throws here and ends in `Fail`, with any earlier
        // list still in place.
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

const JsonCollection& Verify::Server(const std::string& service, const std::string& rank) const {
    const auto entry = Document().Servers.find(service);
    // An unknown service and an unknown rank give the same error. `||` stops at the first, so
    // `entry` is not dereferenced when it is the end.
    if (entry == Document().Servers.end() || !entry->second.JsonDict.contains(rank))
        throw Error("the server list has no {} server for {}", rank, service);
    // The reference points into the stored list, so do not hold it across another load.
    return entry->second.JsonDict.at(rank);
}

std::string WebLoadingConstants::GetServerIP(std::string_view ip, std::string_view port) {
    return fmt::format("http://{}:{}", ip, port);
}

std::string WebLoadingConstants::GetLoadFileURL(std::string_view serverIP, std::string_view path) {
    // The two parts are joined as they are, so the slash between them has to come with one of
    // them.
    return Format(fmt::format("{}{}", serverIP, path));
}

} // namespace mt
