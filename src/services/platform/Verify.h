#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Singleton.h"
#include "engine/ui/Ui.h"

namespace mt {

struct JsonCollection {
    std::string IPAdress;
    int32_t Port = 0;
};

struct VerifyDictionary {
    /// "Primary" and "Secondary".
    std::map<std::string, JsonCollection> JsonDict;
};

/// The versions of a phone build that the list names, with its links. The developers' server list shows them; the
/// desktop game acts on none of them.
struct AppVersions {
    std::vector<int32_t> Current;
    std::vector<int32_t> Update;
    std::string UpdateUrl;
    std::string EMail;
    std::string VkUrl;
    std::string FacebookUrl;
};

struct PlatfromCollection {
    AppVersions Android;
    AppVersions iOS;
};

struct VerifyServers {
    std::map<std::string, VerifyDictionary> Servers;
    PlatfromCollection Versions;
};

/// Fetches the list of service endpoints and supported versions when it starts, from the address "configServerUrl"
/// of the build settings; without one, nothing is asked and every fetch fails. The game server's address does not come
/// from here.
class Verify : public SingletonTrellact<Verify> {
public:
    /// Fetches again. A failure keeps the list that was loaded before.
    void StartVerify();

    // These throw when nothing is loaded, or the list lacks the entry.

    const JsonCollection& PrimaryMultiplayerServer() const { return Server("MultiplayerServer", "Primary"); }
    const JsonCollection& SecondaryMultiplayerServer() const { return Server("MultiplayerServer", "Secondary"); }
    const JsonCollection& PrimaryRatingServer() const { return Server("Ratings", "Primary"); }
    const JsonCollection& SecondaryRatingServer() const { return Server("Ratings", "Secondary"); }
    const JsonCollection& PrimaryBundleServer() const { return Server("Bundles", "Primary"); }
    const JsonCollection& SecondaryBundleServer() const { return Server("Bundles", "Secondary"); }
    const AppVersions& SupportedAppVersions() const { return Document().Versions.Android; }

    /// After each fetch: whether it succeeded.
    static inline Global<Signal<bool>> OnJsonLoaded;
    bool JsonLoaded = false;

private:
    void OnStart() override {
        StartVerify();
        JsonLoaded = false;
    }
    void Accept(std::string_view body);
    void Fail(std::string_view reason);
    const VerifyServers& Document() const;
    const JsonCollection& Server(const std::string& service, const std::string& rank) const;

    std::optional<VerifyServers> _verifiServers;
};

/// Shows whether the server list loaded, and what it holds.
class ServerListView : public Component {
public:
    void Declare(Fields& fields) override {
        fields.Required(MT_FIELD(_status));
        fields.Required(MT_FIELD(_entries));
    }

private:
    void OnEnable() override;
    void OnDisable() override { Verify::OnJsonLoaded->Remove(this); }
    void Redraw(bool loaded);

    Ref<Label> _status;
    Ref<Label> _entries;
};

namespace WebLoadingConstants {

std::string GetServerIP(std::string_view ip, std::string_view port);
/// Doubled braces become single ones.
std::string GetLoadFileURL(std::string_view serverIP, std::string_view path);

} // namespace WebLoadingConstants

} // namespace mt
